#include "findings/FullReport.h"

#include "findings/FindingText.h"
#include "system/PathText.h"

#include <string_view>

namespace {

struct VersionLabel {
    std::string_view label;
    std::string_view entry;
};

constexpr VersionLabel versionLabels[] = {
    {"Product Name: ", "ProductName"},         {"Product Version: ", "ProductVersion"},
    {"File Version: ", "FileVersion"},         {"File Description: ", "FileDescription"},
    {"Private Build: ", "PrivateBuild"},       {"Special Build: ", "SpecialBuild"},
    {"Company Name: ", "CompanyName"},         {"Internal Name: ", "InternalName"},
    {"Original FileName: ", "OriginalFileName"}, {"Legal Copyright: ", "LegalCopyright"},
    {"Legal Trademarks: ", "LegalTrademarks"}, {"Comments: ", "Comments"},
};

// The version block is one memo entry that ends in a line break: its lines, then
// the empty line that break leaves.
void addBlock(std::vector<std::string>& lines, const std::string& block) {
    std::size_t start = 0;
    for (std::size_t end; (end = block.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(block.substr(start, end - start));
    lines.push_back(block.substr(start));
}

void addItemDetails(std::vector<std::string>& lines, const std::string& threatText, const std::string& finding,
                    const FullReportSources& sources) {
    const std::string object = FindingObjectPath(finding);
    const std::string spyware = "Spyware name: \t" + threatText;
    if (sources.isExistingFile(object)) {
        lines.push_back(spyware);
        lines.push_back("File name: \t" + object);
        addBlock(lines, sources.versionInfoBlock(object));
        return;
    }
    switch (findingKindOf(finding)) {
    case FindingKind::Process:
        lines.push_back(spyware);
        lines.push_back("Process: \t" + object);
        addBlock(lines, sources.versionInfoBlock(object));
        break;
    case FindingKind::RegistryKey:
        lines.push_back(spyware);
        lines.push_back("Registry key: \t" + object);
        break;
    case FindingKind::RegistryValue:
        lines.push_back(spyware);
        lines.push_back("Registry value: \t" + object);
        break;
    default: // folders, vanished files and cookies: the item header says it all
        break;
    }
}

} // namespace

std::vector<std::string> fullReportLines(const std::vector<ReportThreat>& threats, const FullReportSources& sources) {
    std::size_t total = 0;
    for (const auto& threat : threats)
        total += threat.findings.size();
    std::vector<std::string> lines = {
        "-=- Varnholt version 3.0 -=-",
        "-=- Full Scanning Report -=-",
        "-=- " + sources.dateTime + " -=-",
        "",
        "Total items found: " + sources.formatCount(total),
    };
    std::size_t item = 0;
    for (const auto& threat : threats) {
        for (const auto& finding : threat.findings) {
            sources.betweenItems();
            lines.push_back("");
            lines.push_back("[*** Item " + std::to_string(++item) + " ***]");
            addItemDetails(lines, threat.text, finding, sources);
        }
    }
    return lines;
}

std::string versionInfoBlockText(const std::function<std::string(const std::string& entryName)>& entry) {
    std::string block;
    for (const auto& [label, name] : versionLabels) {
        const std::string value = entry(std::string(name));
        block += std::string(label) + "\t" + (value.empty() ? std::string("Not defined") : value) + "\r\n";
    }
    return block;
}
