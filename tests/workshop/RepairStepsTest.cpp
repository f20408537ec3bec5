#include <gtest/gtest.h>

#include "workshop/RepairSteps.h"

namespace {

using enum RegistryRoot;

ReportLine lineOf(WorkshopFinding finding, std::string text = "a line") {
    return {std::move(text), std::move(finding)};
}

TRegistryClass registryFinding(RegistryRoot root, std::string key, std::string section, std::string name,
                               std::string data = "", bool restore = false, bool isInteger = false) {
    return {root, std::move(key), std::move(section), std::move(name), std::move(data), restore, "", isInteger};
}

struct StepsCase {
    const char* what;
    ReportLine line;
    std::vector<RepairStep> steps;
};

class RepairStepsTest : public testing::TestWithParam<StepsCase> {};

TEST_P(RepairStepsTest, PlansTheRepairOfTheFinding) {
    EXPECT_EQ(repairSteps(GetParam().line), GetParam().steps) << GetParam().what;
}

const char* const ie = "Software\\Microsoft\\Internet Explorer";

INSTANTIATE_TEST_SUITE_P(Findings, RepairStepsTest, testing::Values(
    StepsCase{"value below a section",
              lineOf(registryFinding(CurrentUser, "Software\\A", "B", "V")),
              {RepairStep::deleteValue(CurrentUser, "Software\\A\\B", "V")}},
    StepsCase{"value of the key itself",
              lineOf(registryFinding(CurrentUser, "Software\\A", "", "V")),
              {RepairStep::deleteValue(CurrentUser, "Software\\A", "V")}},
    StepsCase{"whole subkey",
              lineOf(registryFinding(LocalMachine, "Software\\A", "Sub", "")),
              {RepairStep::deleteKeyTree(LocalMachine, "Software\\A", "Sub")}},
    StepsCase{"default value",
              lineOf(registryFinding(CurrentUser, "Software\\A", "", "")),
              {RepairStep::deleteValue(CurrentUser, "Software\\A", "")}},
    StepsCase{"text written back, key created",
              lineOf(registryFinding(LocalMachine, "Software\\A", "B", "V", "stock", true)),
              {RepairStep::writeText(LocalMachine, "Software\\A\\B", "V", "stock")}},
    StepsCase{"integer written back",
              lineOf(registryFinding(LocalMachine, "Software\\Z", "ProtocolDefaults", "http", "3", true, true)),
              {RepairStep::writeInteger(LocalMachine, "Software\\Z\\ProtocolDefaults", "http", 3)}},
    StepsCase{"integer that is no number is left alone",
              lineOf(registryFinding(LocalMachine, "Software\\Z", "", "v", "three", true, true)), {}},
    StepsCase{"stylesheet: both values, whatever the finding names",
              lineOf(registryFinding(CurrentUser, "software\\microsoft\\internet explorer", "STYLES", "user stylesheet")),
              {RepairStep::deleteValue(CurrentUser, std::string(ie) + "\\Styles", "User Stylesheet"),
               RepairStep::deleteValue(CurrentUser, std::string(ie) + "\\Styles", "Use My Stylesheet")}},
    StepsCase{"stylesheet of the machine is a plain value",
              lineOf(registryFinding(LocalMachine, ie, "Styles", "User Stylesheet")),
              {RepairStep::deleteValue(LocalMachine, std::string(ie) + "\\Styles", "User Stylesheet")}},
    StepsCase{"plug-in: its file, then its subkey",
              lineOf(registryFinding(LocalMachine, std::string(ie) + "\\Plugins\\Extension", ".xyz", "", "C:\\p.dll")),
              {RepairStep::removeFile("C:\\p.dll"),
               RepairStep::deleteKeyTree(LocalMachine, std::string(ie) + "\\Plugins\\Extension", ".xyz")}},
    StepsCase{"plug-in of the current user keeps its file",
              lineOf(registryFinding(CurrentUser, std::string(ie) + "\\Plugins\\Extension", ".xyz", "", "C:\\p.dll")),
              {RepairStep::deleteKeyTree(CurrentUser, std::string(ie) + "\\Plugins\\Extension", ".xyz")}},
    StepsCase{"helper object: server file, value, registration subkey",
              lineOf(registryFinding(LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
                                     "Browser Helper Objects", "{1}", "C:\\bho.dll")),
              {RepairStep::removeFile("C:\\bho.dll", "{1}"),
               RepairStep::deleteValue(LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects", "{1}"),
               RepairStep::deleteKeyTree(LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects", "{1}")}},
    StepsCase{"INI entry written back",
              lineOf(TINIClass("system.ini", "boot", "shell", "explorer.exe", true, "")),
              {RepairStep::writeIniEntry("system.ini", "boot", "shell", "explorer.exe")}},
    StepsCase{"INI entry deleted",
              lineOf(TINIClass("control.ini", "don't load", "inetcpl.cpl", "", false, "")),
              {RepairStep::deleteIniEntry("control.ini", "don't load", "inetcpl.cpl")}},
    StepsCase{"INI section deleted",
              lineOf(TINIClass("x.ini", "sec", "", "", false, "")),
              {RepairStep::deleteIniEntry("x.ini", "sec", "")}},
    StepsCase{"file deleted",
              lineOf(TFileClass("C:\\a.lnk", true, "", "", "")),
              {RepairStep::removeFile("C:\\a.lnk")}},
    StepsCase{"file edited",
              lineOf(TFileClass("C:\\a.txt", false, "old", "new", "")),
              {RepairStep::editFile("C:\\a.txt", "old", "new")}},
    StepsCase{"service line goes by its text",
              lineOf(TFileClass("Evil (evilsvc)", true, "", "", ""),
                     "Service: Evil Service (evilsvc) - Description: x (y) - Filename: C:\\e.exe"),
              {RepairStep::stopService("evilsvc")}}));

TEST(ServiceOfLine, OnlyServiceLinesNameAService) {
    EXPECT_EQ(serviceOfLine("Service: A B (ab) - x"), "ab");
    EXPECT_EQ(serviceOfLine("Service: no parenthesis"), "");
    EXPECT_EQ(serviceOfLine("Service: open (end"), "end");
    EXPECT_EQ(serviceOfLine("service: lower (x)"), std::nullopt);
    EXPECT_EQ(serviceOfLine("Plugin for x (y)"), std::nullopt);
}

TEST(DecimalInteger, AcceptsSignedDecimalsOnly) {
    EXPECT_EQ(decimalInteger("3"), 3);
    EXPECT_EQ(decimalInteger("-1"), -1);
    EXPECT_EQ(decimalInteger("+7"), 7);
    EXPECT_EQ(decimalInteger(""), std::nullopt);
    EXPECT_EQ(decimalInteger("3 "), std::nullopt);
    EXPECT_EQ(decimalInteger("0x10"), std::nullopt);
    EXPECT_EQ(decimalInteger("99999999999"), std::nullopt);
}

} // namespace
