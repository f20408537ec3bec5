#include "signatures/DatabaseSections.h"

#include <array>

#include "signatures/SignatureKey.h"
#include "system/RegistryPathText.h"

namespace {

struct SectionRule {
    DatabaseSection section;
    std::string_view header;
    std::size_t columns;
};

constexpr std::array<SectionRule, DatabaseSectionCount> sectionRules{{
    {DatabaseSection::ActiveX, "[ActiveX]", 1},
    {DatabaseSection::Virus, "[Virus]", 2},
    {DatabaseSection::Files, "[Files]", 4},
    {DatabaseSection::Folders, "[Folders]", 3},
    {DatabaseSection::Registry, "[Registry]", 3},
    {DatabaseSection::RegistryValues, "[RegistryValues]", 3},
    {DatabaseSection::RegistryDeep, "[RegistryDeep]", 3},
    {DatabaseSection::Wildcards, "[Wildcards]", 3},
    {DatabaseSection::CookieNames, "[CookieNames]", 3},
    {DatabaseSection::CookieStrings, "[CookieStrings]", 3},
    {DatabaseSection::Processes, "[Processes]", 4},
    {DatabaseSection::Description, "[Description]", 3},
}};

// One row per section, in the order of the enum: a missing row would be a zeroed one.
constexpr bool everySectionHasItsRow() {
    for (std::size_t i = 0; i < sectionRules.size(); ++i)
        if (static_cast<std::size_t>(sectionRules[i].section) != i || sectionRules[i].header.empty())
            return false;
    return true;
}
static_assert(everySectionHasItsRow(), "every database section needs its row, in enum order");

const SectionRule& ruleOf(DatabaseSection section) { return sectionRules[static_cast<std::size_t>(section)]; }

} // namespace

std::optional<DatabaseSection> sectionOfHeader(std::string_view line) {
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    for (const SectionRule& rule : sectionRules)
        if (equalIgnoringAsciiCase(line, rule.header))
            return rule.section;
    return std::nullopt;
}

std::string_view sectionHeader(DatabaseSection section) { return ruleOf(section).header; }

std::size_t requiredColumns(DatabaseSection section) { return ruleOf(section).columns; }

std::optional<std::string_view> registryKeyOfLine(DatabaseSection section, const std::vector<std::string_view>& columns) {
    if (section == DatabaseSection::Registry)
        return columns[2];
    if (section == DatabaseSection::RegistryValues) {
        const std::string_view valuePath = columns[2];
        const std::size_t lastSlash = valuePath.rfind('\\');
        return lastSlash == std::string_view::npos ? std::string_view() : valuePath.substr(0, lastSlash);
    }
    return std::nullopt;
}

bool lineGivesRecord(DatabaseSection section, const std::vector<std::string_view>& columns) {
    if (columns.size() < requiredColumns(section))
        return false;
    const auto key = registryKeyOfLine(section, columns);
    return !key || namesKeyBelowRoot(*key);
}

bool isBlankLine(std::string_view line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

void splitColumns(std::string_view line, std::vector<std::string_view>& columns) {
    columns.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            columns.push_back(line.substr(start));
            return;
        }
        columns.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}
