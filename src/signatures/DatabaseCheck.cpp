#include "signatures/DatabaseCheck.h"

#include "components/TextLines.h"
#include "signatures/DatabaseSections.h"
#include "signatures/PatternSyntax.h"

namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isDigestList(std::string_view text, bool mayList) {
    for (;;) {
        const std::size_t end = text.find(';');
        const std::string_view digest = text.substr(0, end);
        if (digest.size() != 32)
            return false;
        for (const char c : digest)
            if (!isHexDigit(c))
                return false;
        if (end == std::string_view::npos)
            return true;
        if (!mayList)
            return false;
        text.remove_prefix(end + 1);
    }
}

// The mask match raises "Invalid mask" when a "*" is followed by "*" or "?".
bool maskIsAccepted(std::string_view mask) {
    for (std::size_t i = 0; i + 1 < mask.size(); ++i)
        if (mask[i] == '*' && (mask[i + 1] == '*' || mask[i + 1] == '?'))
            return false;
    return true;
}

class LineChecker {
public:
    explicit LineChecker(std::vector<DatabaseProblem>& problems) : problems_(problems) {}

    void check(std::size_t number, DatabaseSection section, const std::vector<std::string_view>& columns) {
        number_ = number;
        if (columns.size() < requiredColumns(section)) {
            complain("has " + std::to_string(columns.size()) + " column(s), " + std::string(sectionHeader(section)) +
                     " needs " + std::to_string(requiredColumns(section)));
            return;
        }
        if (const auto key = registryKeyOfLine(section, columns); key && !lineGivesRecord(section, columns)) {
            complain("registry path \"" + std::string(columns[2]) + "\" names no key below its root");
            return;
        }
        switch (section) {
        case DatabaseSection::Virus:
            checkDigest(columns[1], Digest::Required);
            break;
        case DatabaseSection::Files:
        case DatabaseSection::Processes:
            checkDigest(columns[3], Digest::OptionalList);
            break;
        case DatabaseSection::Wildcards:
            if (!maskIsAccepted(columns[2]))
                complain("mask \"" + std::string(columns[2]) + "\" has a \"*\" before \"*\" or \"?\"");
            break;
        case DatabaseSection::Description:
            if (columns.size() > 3 && !columns.back().empty())
                complain("description does not end with \",\"; its last character would be lost");
            break;
        default:
            break;
        }
    }

private:
    // A virus checksum is looked up whole; a file or process checksum is searched
    // as a substring, so it may be empty or list several digests.
    enum class Digest { Required, OptionalList };

    void checkDigest(std::string_view digest, Digest kind) {
        if (digest.empty() && kind == Digest::OptionalList)
            return;
        if (!isDigestList(digest, kind == Digest::OptionalList))
            complain("checksum \"" + std::string(digest) + "\" is not 32 hexadecimal digits");
    }

    void complain(std::string message) { problems_.push_back({number_, std::move(message)}); }

    std::vector<DatabaseProblem>& problems_;
    std::size_t number_ = 0;
};

} // namespace

std::vector<DatabaseProblem> checkDatabaseText(std::string_view text) {
    std::vector<DatabaseProblem> problems;
    LineChecker checker(problems);
    DatabaseSection section = InitialDatabaseSection;
    std::vector<std::string_view> columns;
    const std::vector<std::string_view> lines = splitTextLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isBlankLine(lines[i]))
            continue;
        if (const auto header = sectionOfHeader(lines[i])) {
            section = *header;
            continue;
        }
        splitColumns(lines[i], columns);
        checker.check(i + 1, section, columns);
    }
    return problems;
}

std::vector<DatabaseProblem> checkVirusPatternText(std::string_view text) {
    std::vector<DatabaseProblem> problems;
    const std::vector<std::string_view> lines = splitTextLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            problems.push_back({i + 1, "no name before \"=\""});
            continue;
        }
        const std::string_view pattern = line.substr(equals + 1);
        const ParsedPattern parsed = parseVirusPattern(pattern);
        if (parsed.fault != PatternFault::None)
            problems.push_back({i + 1, std::string("malformed pattern: ") + describePatternFault(parsed.fault) +
                                           " at character " + std::to_string(parsed.faultOffset + 1)});
        else if (parsed.segments.empty())
            problems.push_back({i + 1, "empty pattern"});
        if (parsed.hasNonHexDigit)
            problems.push_back({i + 1, "character " + std::to_string(parsed.nonHexOffset + 1) +
                                           " of the pattern is no hexadecimal digit and stands for 0"});
    }
    return problems;
}
