#pragma once
// The text of an INI file held in memory: sections of key=value lines. Lines that
// are neither (comments, blank lines, anything unusual) are kept as they are, so
// writing the document back never loses a part of the file this program does not
// understand. Section and key names compare without regard to a..z case, as the
// system's private-profile functions do.
//
// A name may stand in the file more than once; the first section of a name and the
// first line of a key in it are the ones read and written. Both are found through an
// index by upper-cased name, so that lists of many thousands of keys ("Ignore.ini")
// and sections ("Quarantine.ini") load in linear time.
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IniDocument {
public:
    IniDocument();
    explicit IniDocument(std::string_view text);
    // The index points into the lists, which a move keeps and a copy would not.
    IniDocument(IniDocument&&) = default;
    IniDocument& operator=(IniDocument&&) = default;
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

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
        std::string text;   // the line as read or written, without its line break
        std::string key;    // set for key=value lines
        std::string value;
    };
    using Lines = std::list<Line>;
    // The lines below one header up to the next; the first section of the document
    // holds the lines above the first header and has no header of its own.
    struct Section {
        bool hasHeader = false;
        std::string headerText;
        std::string name;
        Lines lines;
        // The lines of each key, by upper-cased name, in file order.
        std::unordered_map<std::string, std::vector<Lines::iterator>> keyLines;
    };
    using Sections = std::list<Section>;

    Sections::iterator findSection(std::string_view section);
    Sections::const_iterator findSection(std::string_view section) const;
    static std::optional<Lines::iterator> findKey(const Section& section, std::string_view key);
    static void indexKey(Section& section, Lines::iterator line);
    void indexSection(Sections::iterator section);

    Sections sections_;
    // The sections of each name, by upper-cased name, in file order.
    std::unordered_map<std::string, std::vector<Sections::iterator>> sectionsByName_;
};

// The comparison used for section and key names: a..z folded to upper case.
bool iniNamesEqual(std::string_view left, std::string_view right);
