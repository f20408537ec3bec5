#include "signatures/DatabaseParser.h"

#include <array>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/TextLines.h"
#include "signatures/DatabaseSections.h"
#include "signatures/SignatureKey.h"

namespace {

using Columns = std::vector<std::string_view>;

constexpr std::size_t MaxActiveXPathLength = 255;

std::string column(const Columns& columns, std::size_t index) {
    return index < columns.size() ? std::string(columns[index]) : std::string();
}

std::string withoutTrailingBackslash(std::string_view text) {
    if (!text.empty() && text.back() == '\\')
        text.remove_suffix(1);
    return std::string(text);
}

TSpywareFile fileRecord(const Columns& columns) {
    const std::string_view location = columns[2];
    const std::size_t folderEnd = location.rfind('\\');
    const std::size_t nameStart = location.find_last_of("\\:");
    return {std::string(columns[0]), std::string(columns[1]),
            folderEnd == std::string_view::npos ? std::string() : std::string(location.substr(0, folderEnd)),
            std::string(nameStart == std::string_view::npos ? location : location.substr(nameStart + 1)),
            std::string(columns[3])};
}

// The fourth and all later columns joined again, less the last character: lines end
// with a "," after the description.
std::string descriptionText(const Columns& columns) {
    std::string text;
    for (std::size_t i = 3; i < columns.size(); ++i) {
        if (i > 3)
            text += ',';
        text.append(columns[i]);
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

class RecordReader {
public:
    explicit RecordReader(SignatureArrays& arrays) : arrays_(arrays) {}

    void add(DatabaseSection section, const Columns& c) {
        switch (section) {
        case DatabaseSection::ActiveX:
            arrays_.MaliciousActiveX.emplace_back(c[0].substr(0, MaxActiveXPathLength));
            break;
        case DatabaseSection::Virus:
            arrays_.VirusIDs.push_back({std::string(c[0]), std::string(c[1])});
            ++arrays_.checksumCount;
            break;
        case DatabaseSection::Files: {
            TSpywareFile& file = arrays_.SpywareFiles.emplace_back(fileRecord(c));
            noteChecksum(file.ThreatName, file.Info, file.MD5);
            break;
        }
        case DatabaseSection::Folders:
            arrays_.SpywareFolders.push_back({std::string(c[0]), std::string(c[1]), std::string(c[2])});
            break;
        case DatabaseSection::Registry:
            arrays_.SpywareRegistryKeys.push_back({std::string(c[0]), std::string(c[1]), withoutTrailingBackslash(c[2])});
            break;
        case DatabaseSection::RegistryValues:
            arrays_.SpywareRegistryValues.push_back(
                {std::string(c[0]), std::string(c[1]), column(c, 3), std::string(c[2])});
            break;
        case DatabaseSection::RegistryDeep:
            arrays_.SpywareRegistryDeep.push_back({std::string(c[0]), std::string(c[1]), withoutTrailingBackslash(c[2])});
            break;
        case DatabaseSection::Wildcards:
            arrays_.SpywareWildcards.push_back({std::string(c[0]), std::string(c[1]), std::string(c[2])});
            break;
        case DatabaseSection::CookieNames:
            arrays_.SpywareCookieNames.push_back({std::string(c[0]), std::string(c[1]), std::string(c[2])});
            break;
        case DatabaseSection::CookieStrings:
            arrays_.SpywareCookieStrings.push_back({std::string(c[0]), std::string(c[1]), std::string(c[2])});
            break;
        case DatabaseSection::Processes: {
            TSpywareProcesses& process = arrays_.SpywareProcesses.emplace_back(
                TSpywareProcesses{std::string(c[0]), std::string(c[1]), std::string(c[2]), std::string(c[3])});
            noteChecksum(process.ThreatName, process.Info, process.MD5);
            break;
        }
        case DatabaseSection::Description:
            arrays_.SpywareDescriptions.push_back(
                {std::string(c[0]), std::string(c[1]), std::string(c[2]), descriptionText(c)});
            break;
        }
    }

private:
    void noteChecksum(const std::string& threatName, const std::string& info, const std::string& md5) {
        if (md5.empty())
            return;
        ++arrays_.checksumCount;
        if (!equalIgnoringAsciiCase(md5, EmptyDataDigest))
            arrays_.SpywareMD5s.push_back({threatName, info, md5});
    }

    SignatureArrays& arrays_;
};

// Hands out the complete lines of a text that arrives in blocks: the part after the
// last LF of a block waits for the next one (a CR at a block's end may be the first
// half of a CR LF), and finish() hands out what is left.
class BlockLines {
public:
    template <class OnLine>
    void feed(std::string_view block, OnLine&& onLine) {
        const std::size_t lastLf = block.rfind('\n');
        if (lastLf == std::string_view::npos) {
            carry_.append(block);
            return;
        }
        if (carry_.empty()) {
            eachLine(block.substr(0, lastLf + 1), onLine);
        } else {
            carry_.append(block.substr(0, lastLf + 1));
            eachLine(carry_, onLine);
        }
        carry_.assign(block.substr(lastLf + 1));
    }

    template <class OnLine>
    void finish(OnLine&& onLine) {
        eachLine(carry_, onLine);
        carry_.clear();
    }

private:
    template <class OnLine>
    static void eachLine(std::string_view text, OnLine& onLine) {
        TextLineReader lines(text);
        for (std::string_view line; lines.next(line);)
            onLine(line);
    }

    std::string carry_;
};

} // namespace

struct DatabaseTextParser::State {
    explicit State(SignatureArrays& arrays) : reader(arrays) {}
    BlockLines lines;
    RecordReader reader;
    DatabaseSection section = InitialDatabaseSection;
    Columns columns;
    std::array<std::size_t, DatabaseSectionCount> counts{};
    std::size_t checksums = 0;
};

DatabaseTextParser::DatabaseTextParser(DatabaseLineProgress beforeLine)
    : beforeLine_(std::move(beforeLine)), state_(std::make_unique<State>(arrays_)) {}

DatabaseTextParser::~DatabaseTextParser() = default;

void DatabaseTextParser::count(std::string_view block) {
    state_->lines.feed(block, [this](std::string_view line) { countLine(line); });
}

void DatabaseTextParser::countLine(std::string_view line) {
    ++lineCount_;
    State& state = *state_;
    if (isBlankLine(line))
        return;
    if (const auto header = sectionOfHeader(line)) {
        state.section = *header;
        return;
    }
    ++state.counts[static_cast<std::size_t>(state.section)];
    if (state.section == DatabaseSection::Files || state.section == DatabaseSection::Processes)
        ++state.checksums;
}

// Every array is allocated once at the size the count found: sizing all thirteen to
// the line count would reserve many times the memory the records need.
void DatabaseTextParser::startFilling() {
    State& state = *state_;
    state.lines.finish([this](std::string_view line) { countLine(line); });
    filling_ = true;
    auto count = [&](DatabaseSection s) { return state.counts[static_cast<std::size_t>(s)]; };
    arrays_.MaliciousActiveX.reserve(count(DatabaseSection::ActiveX));
    arrays_.VirusIDs.reserve(count(DatabaseSection::Virus));
    arrays_.SpywareFiles.reserve(count(DatabaseSection::Files));
    arrays_.SpywareFolders.reserve(count(DatabaseSection::Folders));
    arrays_.SpywareRegistryKeys.reserve(count(DatabaseSection::Registry));
    arrays_.SpywareRegistryValues.reserve(count(DatabaseSection::RegistryValues));
    arrays_.SpywareRegistryDeep.reserve(count(DatabaseSection::RegistryDeep));
    arrays_.SpywareWildcards.reserve(count(DatabaseSection::Wildcards));
    arrays_.SpywareCookieNames.reserve(count(DatabaseSection::CookieNames));
    arrays_.SpywareCookieStrings.reserve(count(DatabaseSection::CookieStrings));
    arrays_.SpywareProcesses.reserve(count(DatabaseSection::Processes));
    arrays_.SpywareDescriptions.reserve(count(DatabaseSection::Description));
    arrays_.SpywareMD5s.reserve(state.checksums);
    state.section = InitialDatabaseSection;
}

void DatabaseTextParser::fill(std::string_view block) {
    if (!filling_)
        startFilling();
    state_->lines.feed(block, [this](std::string_view line) { fillLine(line); });
}

void DatabaseTextParser::fillLine(std::string_view line) {
    if (beforeLine_)
        beforeLine_(lineIndex_, lineCount_);
    ++lineIndex_;
    State& state = *state_;
    if (isBlankLine(line))
        return;
    if (const auto header = sectionOfHeader(line)) {
        state.section = *header;
        return;
    }
    splitColumns(line, state.columns);
    if (lineGivesRecord(state.section, state.columns))
        state.reader.add(state.section, state.columns);
}

SignatureArrays DatabaseTextParser::finish() {
    if (!filling_)
        startFilling();
    state_->lines.finish([this](std::string_view line) { fillLine(line); });
    arrays_.SpywareMD5s.shrink_to_fit();
    return std::move(arrays_);
}

SignatureArrays parseDatabaseText(std::string_view text, const DatabaseLineProgress& beforeLine) {
    DatabaseTextParser parser(beforeLine);
    parser.count(text);
    parser.fill(text);
    return parser.finish();
}

std::optional<SignatureArrays> parseDatabaseStream(std::istream& in, const DatabaseLineProgress& beforeLine) {
    DatabaseTextParser parser(beforeLine);
    std::vector<char> block(DatabaseBlockSize);
    for (const bool counting : {true, false}) {
        in.clear();
        in.seekg(0);
        while (in) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            if (in.bad())
                return std::nullopt;
            const std::string_view piece(block.data(), static_cast<std::size_t>(in.gcount()));
            if (counting)
                parser.count(piece);
            else
                parser.fill(piece);
        }
        if (!in.eof())
            return std::nullopt;
    }
    return parser.finish();
}
