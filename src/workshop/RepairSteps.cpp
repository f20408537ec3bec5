#include "workshop/RepairSteps.h"

#include <charconv>

#include "system/PathText.h"

namespace {

constexpr const char* browserKey = "Software\\Microsoft\\Internet Explorer";
constexpr const char* explorerKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr const char* helperObjects = "Browser Helper Objects";

bool sameText(const std::string& a, const std::string& b) { return upperAscii(a) == upperAscii(b); }

std::string keyWithSection(const TRegistryClass& finding) {
    return finding.Section.empty() ? finding.KeyPath : finding.KeyPath + "\\" + finding.Section;
}

bool isStylesheet(const TRegistryClass& finding) {
    return finding.RootKey == RegistryRoot::CurrentUser && sameText(finding.KeyPath, browserKey) &&
           sameText(finding.Section, "Styles") && sameText(finding.ValueName, "User Stylesheet");
}

bool isHelperObject(const TRegistryClass& finding) {
    return sameText(finding.KeyPath, explorerKey) && sameText(finding.Section, helperObjects);
}

// Keys whose findings name in Data a file that goes with them.
bool namesServerFile(const TRegistryClass& finding) {
    return finding.RootKey == RegistryRoot::LocalMachine &&
           (sameText(finding.KeyPath, "Software\\Microsoft\\Code Store Database\\Distribution Units") ||
            sameText(finding.KeyPath, "Software\\Microsoft\\Internet Explorer\\Plugins\\Extension") ||
            isHelperObject(finding));
}

// A helper object's finding names the class its server registers, whose registration
// the server's unregistration removes. A 32-bit program cannot load a server of the
// 64-bit half (and by the server's System32 path would load another file, SysWOW64's):
// there the file goes unloaded and the class's registration in that half goes as a
// registry step, backed up like every other.
void appendServerSteps(std::vector<RepairStep>& steps, const TRegistryClass& finding) {
    const std::string serverClass = isHelperObject(finding) ? finding.ValueName : "";
    if (finding.View != RegistryView::Bits64) {
        steps.push_back(RepairStep::removeFile(finding.Data, serverClass));
        return;
    }
    steps.push_back(RepairStep::removeFile(finding.Data));
    if (!serverClass.empty())
        steps.push_back(RepairStep::deleteKeyTree(RegistryRoot::ClassesRoot, "CLSID", serverClass));
}

std::vector<RepairStep> registryStepsOf(const TRegistryClass& finding) {
    const RegistryRoot root = finding.RootKey;
    if (isStylesheet(finding)) {
        const std::string styles = std::string(browserKey) + "\\Styles";
        return {RepairStep::deleteValue(root, styles, "User Stylesheet"),
                RepairStep::deleteValue(root, styles, "Use My Stylesheet")};
    }
    std::vector<RepairStep> steps;
    if (namesServerFile(finding) && !finding.Data.empty())
        appendServerSteps(steps, finding);
    if (!finding.Restore) {
        if (!finding.ValueName.empty())
            steps.push_back(RepairStep::deleteValue(root, keyWithSection(finding), finding.ValueName));
        else if (!finding.Section.empty())
            steps.push_back(RepairStep::deleteKeyTree(root, finding.KeyPath, finding.Section));
        else
            steps.push_back(RepairStep::deleteValue(root, finding.KeyPath, ""));
        // A helper object is registered as a subkey named by its class; the value step
        // above finds nothing there, and the server's own unregistration does not run
        // when its file is gone. The registration goes with the finding.
        if (isHelperObject(finding) && !finding.ValueName.empty())
            steps.push_back(RepairStep::deleteKeyTree(root, keyWithSection(finding), finding.ValueName));
    } else if (finding.IsInteger) {
        if (const auto number = decimalInteger(finding.Data))
            steps.push_back(RepairStep::writeInteger(root, keyWithSection(finding), finding.ValueName, *number));
    } else {
        steps.push_back(RepairStep::writeText(root, keyWithSection(finding), finding.ValueName, finding.Data));
    }
    return steps;
}

// Every step acts in the finding's half of the registry; a file's step knows the half
// its server belongs to.
std::vector<RepairStep> registrySteps(const TRegistryClass& finding) {
    std::vector<RepairStep> steps = registryStepsOf(finding);
    for (RepairStep& step : steps)
        step.view = finding.View;
    return steps;
}

std::vector<RepairStep> iniSteps(const TINIClass& finding) {
    if (finding.Restore)
        return {RepairStep::writeIniEntry(finding.FilePath, finding.Section, finding.Key, finding.Value)};
    return {RepairStep::deleteIniEntry(finding.FilePath, finding.Section, finding.Key)};
}

std::vector<RepairStep> fileSteps(const TFileClass& finding) {
    if (finding.RemoveFile)
        return {RepairStep::removeFile(finding.FilePath)};
    return {RepairStep::editFile(finding.FilePath, finding.SearchText, finding.ReplaceText)};
}

struct StepsOf {
    std::vector<RepairStep> operator()(const TRegistryClass& finding) const { return registrySteps(finding); }
    std::vector<RepairStep> operator()(const TINIClass& finding) const { return iniSteps(finding); }
    std::vector<RepairStep> operator()(const TFileClass& finding) const { return fileSteps(finding); }
};

} // namespace

std::optional<std::string> serviceOfLine(const std::string& line) {
    constexpr std::string_view prefix = "Service: ";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const auto open = line.find('(');
    if (open == std::string::npos)
        return std::string();
    const auto close = line.find(')', open + 1);
    return line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

std::optional<int> decimalInteger(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

std::vector<RepairStep> repairSteps(const ReportLine& line) {
    if (const auto service = serviceOfLine(line.text))
        return {RepairStep::stopService(*service)};
    return std::visit(StepsOf{}, line.finding);
}
