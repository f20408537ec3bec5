#pragma once
// Text between the program's ANSI strings and the wide strings of automation calls.
#include <windows.h>
#include <oleauto.h>

#include <optional>
#include <string>
#include <string_view>

// A BSTR owned for the length of a call.
class Bstr {
public:
    explicit Bstr(std::string_view text);
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return text_; }

private:
    BSTR text_;
};

// The BSTR's text (its whole length) in the ANSI code page.
std::string narrowed(BSTR text);
// A value as text; nothing for an empty or null value (an attribute that is not there)
// or one that has no text form.
std::optional<std::string> variantText(const VARIANT& value);
