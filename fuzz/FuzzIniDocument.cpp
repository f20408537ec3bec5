// The INI document ("Varnholt.ini", "Ignore.ini", "Quarantine.ini") on any text, and
// a series of changes that the input's tail chooses, against the plain line-by-line
// reading it must agree with in every answer and in every byte written back.
// The input is the file text, a NUL byte, then the changes: an operation byte and
// short names taken from the bytes after it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "IniReference.h"
#include "settings/IniDocument.h"

namespace {

class Changes {
public:
    explicit Changes(std::string_view bytes) : bytes_(bytes) {}
    bool empty() const { return bytes_.empty(); }
    unsigned byte() {
        const unsigned value = bytes_.empty() ? 0 : static_cast<unsigned char>(bytes_.front());
        if (!bytes_.empty())
            bytes_.remove_prefix(1);
        return value;
    }
    // A name of up to three characters, so that names meet often.
    std::string name() {
        const std::size_t length = byte() % 4;
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += "aAbB[]=; \t"[byte() % 10];
        return text;
    }

private:
    std::string_view bytes_;
};

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

void compare(const IniDocument& document, const reference::IniReference& expected, std::string_view section,
             std::string_view key) {
    check(document.text() == expected.text());
    check(document.sectionNames() == expected.sectionNames());
    check(document.hasSection(section) == expected.hasSection(section));
    check(document.keys(section) == expected.keys(section));
    check(document.value(section, key) == expected.value(section, key));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view text = input.substr(0, split);
    IniDocument document(text);
    reference::IniReference expected(text);
    for (const std::string& section : expected.sectionNames())
        for (const std::string& key : expected.keys(section))
            check(document.value(section, key) == expected.value(section, key));
    compare(document, expected, "", "");

    Changes changes(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    while (!changes.empty()) {
        const unsigned operation = changes.byte() % 4;
        const std::string section = changes.name();
        const std::string key = changes.name();
        switch (operation) {
        case 0: {
            const std::string value = changes.name();
            check(document.setValue(section, key, value) == expected.setValue(section, key, value));
            break;
        }
        case 1:
            check(document.removeKey(section, key) == expected.removeKey(section, key));
            break;
        case 2:
            check(document.removeSection(section) == expected.removeSection(section));
            break;
        default:
            break;
        }
        compare(document, expected, section, key);
    }
    return 0;
}
