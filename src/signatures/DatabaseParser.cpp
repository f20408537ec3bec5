#include "signatures/DatabaseParser.h"

#include <cstring>
#include <utility>

#include "components/TextLines.h"
#include "signatures/SignatureKey.h"

namespace {

constexpr std::size_t MaxActiveXPathLength = 255;

std::string_view withoutTrailingBackslash(std::string_view text) {
    if (!text.empty() && text.back() == '\\')
        text.remove_suffix(1);
    return text;
}

TSpywareFile fileRecord(const std::vector<std::string_view>& columns) {
    const std::string_view location = columns[2];
    const std::size_t folderEnd = location.rfind('\\');
    const std::size_t nameStart = location.find_last_of("\\:");
    const std::string_view folder = folderEnd == std::string_view::npos ? "" : location.substr(0, folderEnd);
    const std::string_view name = nameStart == std::string_view::npos ? location : location.substr(nameStart + 1);
    return {columns[0], columns[1], folder, name, columns[3]};
}

// The fourth column and all after it as they stand in the line, commas included, less
// the last character: lines end with a "," after the description.
std::string_view descriptionText(const std::vector<std::string_view>& columns) {
    if (columns.size() < 4)
        return {};
    const char* const start = columns[3].data();
    const char* const end = columns.back().data() + columns.back().size();
    std::string_view text(start, static_cast<std::size_t>(end - start));
    if (!text.empty())
        text.remove_suffix(1);
    return text;
}

} // namespace

DatabaseTextParser::DatabaseTextParser() : text_(std::make_shared<SignatureText>()) {}

void DatabaseTextParser::add(std::unique_ptr<char[]> block, std::size_t size) {
    TextLineReader lines(std::string_view(block.get(), size));
    text_->push_back(std::move(block));
    for (std::string_view line; lines.next(line);)
        addLine(line);
}

void DatabaseTextParser::addLine(std::string_view line) {
    if (isBlankLine(line))
        return;
    if (const auto header = sectionOfHeader(line)) {
        section_ = *header;
        return;
    }
    splitColumns(line, columns_);
    if (lineGivesRecord(section_, columns_))
        addRecord();
}

void DatabaseTextParser::addRecord() {
    const std::vector<std::string_view>& c = columns_;
    switch (section_) {
    case DatabaseSection::ActiveX:
        arrays_.MaliciousActiveX.push_back(c[0].substr(0, MaxActiveXPathLength));
        break;
    case DatabaseSection::Virus:
        arrays_.VirusIDs.push_back({c[0], c[1]});
        ++arrays_.checksumCount;
        break;
    case DatabaseSection::Files: {
        const TSpywareFile& file = arrays_.SpywareFiles.emplace_back(fileRecord(c));
        noteChecksum(file.ThreatName, file.Info, file.MD5);
        break;
    }
    case DatabaseSection::Folders:
        arrays_.SpywareFolders.push_back({c[0], c[1], c[2]});
        break;
    case DatabaseSection::Registry:
        arrays_.SpywareRegistryKeys.push_back({c[0], c[1], withoutTrailingBackslash(c[2])});
        break;
    case DatabaseSection::RegistryValues:
        arrays_.SpywareRegistryValues.push_back({c[0], c[1], c.size() > 3 ? c[3] : std::string_view(), c[2]});
        break;
    case DatabaseSection::RegistryDeep:
        arrays_.SpywareRegistryDeep.push_back({c[0], c[1], withoutTrailingBackslash(c[2])});
        break;
    case DatabaseSection::Wildcards:
        arrays_.SpywareWildcards.push_back({c[0], c[1], c[2]});
        break;
    case DatabaseSection::CookieNames:
        arrays_.SpywareCookieNames.push_back({c[0], c[1], c[2]});
        break;
    case DatabaseSection::CookieStrings:
        arrays_.SpywareCookieStrings.push_back({c[0], c[1], c[2]});
        break;
    case DatabaseSection::Processes:
        arrays_.SpywareProcesses.push_back({c[0], c[1], c[2], c[3]});
        noteChecksum(c[0], c[1], c[3]);
        break;
    case DatabaseSection::Description:
        arrays_.SpywareDescriptions.push_back({c[0], c[1], c[2], descriptionText(c)});
        break;
    }
}

void DatabaseTextParser::noteChecksum(std::string_view threatName, std::string_view info, std::string_view md5) {
    if (md5.empty())
        return;
    ++arrays_.checksumCount;
    if (!equalIgnoringAsciiCase(md5, EmptyDataDigest))
        arrays_.SpywareMD5s.push_back({threatName, info, md5});
}

SignatureArrays DatabaseTextParser::finish() {
    arrays_.text = std::move(text_);
    return std::move(arrays_);
}

SignatureArrays parseDatabaseText(std::string_view text) {
    auto block = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(block.get(), text.data(), text.size());
    DatabaseTextParser parser;
    parser.add(std::move(block), text.size());
    return parser.finish();
}
