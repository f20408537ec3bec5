#pragma once
// The text of an INI file held in memory: sections of key=value lines. Lines that
// are neither (comments, blank lines, anything unusual) are kept as they are, so
// writing the document back never loses a part of the file this program does not
// understand. Section and key names compare without regard to a..z case, as the
// system's private-profile functions do.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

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

// The comparison used for section and key names: a..z folded to upper case.
bool iniNamesEqual(std::string_view left, std::string_view right);
