#pragma once
// The text of the full scanning report: a header, then one numbered item per
// finding with what is known about its object.
#include <functional>
#include <string>
#include <vector>

struct ReportThreat {
    std::string text; // the threat node as shown, trace count included
    std::vector<std::string> findings;
};

struct FullReportSources {
    std::string dateTime;                                          // "now" in the system format
    std::function<std::string(std::size_t)> formatCount;           // with thousands separators
    std::function<bool(const std::string&)> isExistingFile;
    std::function<std::string(const std::string&)> versionInfoBlock; // VersionInfoBlock
    std::function<void()> betweenItems;                            // keeps the window painting
};

// The report's lines. The total counts the findings and the items are numbered
// 1, 2, 3 ... in tree order, so the last number equals the total.
std::vector<std::string> fullReportLines(const std::vector<ReportThreat>& threats, const FullReportSources& sources);

// The twelve labelled version entries, each "label" + tab + value + CR LF, with
// "Not defined" for an empty value. entry(i) gives the i-th value in the block's
// order: ProductName, ProductVersion, FileVersion, FileDescription, PrivateBuild,
// SpecialBuild, CompanyName, InternalName, OriginalFileName, LegalCopyright,
// LegalTrademarks, Comments.
std::string versionInfoBlockText(const std::function<std::string(const std::string& entryName)>& entry);
