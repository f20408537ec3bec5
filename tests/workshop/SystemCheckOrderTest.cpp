/*
 * Plants registry values in a sandbox, runs the system setting checks one after another on a
 * single scan context, and compares the order of the report lines with a fixed list. The values
 * are planted roughly from the last expected line to the first, so the expected order can only
 * come from the list of checks. A change in that list's order has to be matched in the expected
 * list.
 */
#include "SystemChecksFixture.h"
#include "workshop/ScanChecks.h"

namespace {

// One finding of each group, planted so that the registry order alone would not give
// the scan order: the lines must come in the order of the rows.
TEST_F(SystemChecksTest, LaterChecksRunInTheOrderOfTheRows) {
    const auto& machine = sandbox.localMachine();
    const auto& user = sandbox.currentUser();
    machine.setString("", "http://", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\URL\\DefaultPrefix");
    machine.setString("AppInit_DLLs", "early.dll", "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows");
    user.setDword("Use My Stylesheet", 1, "Software\\Microsoft\\Internet Explorer\\Styles");
    machine.setString("CLSID", "{P}", "Software\\Classes\\Protocols\\Handler\\hook");
    machine.setString("Domain", "evil.example", "SYSTEM\\CurrentControlSet\\Services\\VXD\\MSTCP");
    machine.setString("", "", "Software\\Microsoft\\Code Store Database\\Distribution Units\\{D}");
    machine.setDword("http", 2, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\ProtocolDefaults");
    machine.setString("Text", "Tricks", "SOFTWARE\\Microsoft\\Internet Explorer\\AdvancedOptions\\Tricks");
    machine.setString("", "x", "Software\\Microsoft\\Internet Explorer\\Extensions\\{X}");
    user.setString("", "res://x", "Software\\Microsoft\\Internet Explorer\\MenuExt\\Item");
    user.setDword("DisableRegistryTools", 1, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");
    user.setString("Z", "z.exe", "Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    machine.setString("A", "a.exe", "Software\\Microsoft\\Windows\\CurrentVersion\\Run");

    for (const ScanCheck& check : systemSettingChecks())
        check(scan);

    std::vector<std::string> found;
    // Each line is cut at its first colon or comma, which leaves only the part that tells the
    // groups apart. Lines that begin with "Service: " are left out, so the result does not depend
    // on them.
    for (const std::string& line : texts())
        if (!line.starts_with("Service: "))
            found.push_back(line.substr(0, line.find_first_of(":,")));
    // The bare "HKLM" is the protocol zone line: it reads HKLM,"http" protocol is in ..., and the
    // cut falls at its first comma.
    EXPECT_EQ(found, (std::vector<std::string>{"HKLM\\...\\Run", "HKCU\\...\\Run", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies",
                                               "Extra context menu item", "Extra button", "Options group",
                                               "HKLM", "DownloadedProgramFiles", "HKLM\\...\\MSTCP",
                                               "Protocol handler", "User stylesheet", "AppInit_DLLs"}));
}

} // namespace
