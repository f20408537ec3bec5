#include "protection/PopupBlocker/ComText.h"

#include <new>

#include "components/WideText.h"

Bstr::Bstr(std::string_view text) {
    const std::wstring wide = widened(text);
    text_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!text_)
        throw std::bad_alloc();
}

std::string narrowed(BSTR text) { return narrowed(std::wstring_view(text, SysStringLen(text))); }

std::optional<std::string> variantText(const VARIANT& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL)
        return std::nullopt;
    if (value.vt == VT_BSTR)
        return narrowed(value.bstrVal);
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR)))
        return std::nullopt;
    std::string result = narrowed(text.bstrVal);
    VariantClear(&text);
    return result;
}
