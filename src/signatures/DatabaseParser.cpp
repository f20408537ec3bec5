#include "signatures/DatabaseParser.h"

#include <string>
#include <vector>

#include "signatures/DatabaseSections.h"
#include "signatures/SignatureKey.h"
#include "signatures/TextLines.h"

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

// A first pass counts the records of each array so that every array is allocated
// once at its final size: sizing all thirteen to the line count would reserve many
// times the memory the records need.
void reserveArrays(const std::vector<std::string_view>& lines, SignatureArrays& arrays) {
    std::size_t counts[12] = {};
    std::size_t checksums = 0;
    DatabaseSection section = InitialDatabaseSection;
    for (const std::string_view line : lines) {
        if (isBlankLine(line))
            continue;
        if (const auto header = sectionOfHeader(line)) {
            section = *header;
            continue;
        }
        ++counts[static_cast<std::size_t>(section)];
        if (section == DatabaseSection::Files || section == DatabaseSection::Processes)
            ++checksums;
    }
    auto count = [&](DatabaseSection s) { return counts[static_cast<std::size_t>(s)]; };
    arrays.MaliciousActiveX.reserve(count(DatabaseSection::ActiveX));
    arrays.VirusIDs.reserve(count(DatabaseSection::Virus));
    arrays.SpywareFiles.reserve(count(DatabaseSection::Files));
    arrays.SpywareFolders.reserve(count(DatabaseSection::Folders));
    arrays.SpywareRegistryKeys.reserve(count(DatabaseSection::Registry));
    arrays.SpywareRegistryValues.reserve(count(DatabaseSection::RegistryValues));
    arrays.SpywareRegistryDeep.reserve(count(DatabaseSection::RegistryDeep));
    arrays.SpywareWildcards.reserve(count(DatabaseSection::Wildcards));
    arrays.SpywareCookieNames.reserve(count(DatabaseSection::CookieNames));
    arrays.SpywareCookieStrings.reserve(count(DatabaseSection::CookieStrings));
    arrays.SpywareProcesses.reserve(count(DatabaseSection::Processes));
    arrays.SpywareDescriptions.reserve(count(DatabaseSection::Description));
    arrays.SpywareMD5s.reserve(checksums);
}

} // namespace

SignatureArrays parseDatabaseText(std::string_view text, const DatabaseLineProgress& beforeLine) {
    const std::vector<std::string_view> lines = splitTextLines(text);
    SignatureArrays arrays;
    reserveArrays(lines, arrays);
    RecordReader reader(arrays);
    DatabaseSection section = InitialDatabaseSection;
    Columns columns;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (beforeLine)
            beforeLine(i, lines.size());
        const std::string_view line = lines[i];
        if (isBlankLine(line))
            continue;
        if (const auto header = sectionOfHeader(line)) {
            section = *header;
            continue;
        }
        splitColumns(line, columns);
        if (columns.size() >= requiredColumns(section))
            reader.add(section, columns);
    }
    arrays.SpywareMD5s.shrink_to_fit();
    return arrays;
}
