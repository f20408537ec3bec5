#pragma once
// The settings document as it first was: every lookup walks the lines from the top.
// Slow, and plainly right; the fuzz target checks IniDocument against it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

class IniReference {
public:
    IniReference() = default;
    explicit IniReference(std::string_view text);

    // The value of the first line with this key in the first section of this name.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the value in place, or adds the key at the end of its section (adding
    // the section at the end of the document). Returns false when nothing changed.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    bool hasSection(std::string_view section) const;
    std::vector<std::string> sectionNames() const;
    // The keys of a section in file order (each name once).
    std::vector<std::string> keys(std::string_view section) const;

    // The document as text, lines ended by CR LF.
    std::string text() const;

private:
    struct Line {
        std::string text;      // the line as read or written, without its line break
        std::string key;       // set for key=value lines
        std::string value;
        bool isSection = false;
        std::string section;   // set for section lines
    };
    // Index range [first, last) of the lines of one section, header excluded.
    struct SectionRange {
        std::size_t header;
        std::size_t first;
        std::size_t last;
    };

    std::optional<SectionRange> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const SectionRange& range, std::string_view key) const;

    std::vector<Line> lines_;
};

} // namespace reference
