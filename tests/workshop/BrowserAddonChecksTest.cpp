// Policies, browser add-ons and the browser's defaults.
#include "SystemChecksFixture.h"
#include "workshop/checks/VendorDefaults.h"

namespace {

using enum RegistryRoot;

class BrowserAddonChecks : public SystemChecksTest {
protected:
    // Writes 1234 bytes under the given name and returns the full path; that length is what the
    // size text below spells out, so the two have to change together.
    std::string file(const std::string& name) { return sandbox.folder().write(name, std::string(1234, 'x')); }
    const std::string size = " [ file size: 1,234 bytes ]";
};

TEST_F(BrowserAddonChecks, HiddenInternetControlPanelApplet) {
    // A missing entry and the value No give no line. Anything else does, even nothing after the
    // equals sign, so an entry that is present but empty is told apart from one that is absent.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"[don't load]\r\ninetcpl.cpl=No\r\n", {}},
        {"[don't load]\r\ninetcpl.cpl=yes\r\n", {"CONTROL.INI,INetCpl.cpl = yes"}},
        {"[don't load]\r\ninetcpl.cpl=\r\n", {"CONTROL.INI,INetCpl.cpl = "}},
    };
    for (const auto& [content, expected] : cases) {
        SCOPED_TRACE(content);
        sandbox.writeWindowsFile("control.ini", content);
        // The file is rewritten and the lines are emptied on each pass, so no case sees the result
        // of the one before.
        lines.clear();
        checkControlPanelApplet(scan);
        EXPECT_EQ(texts(), expected);
    }
    // What is left after the loop belongs to the last case, the entry without a value.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::get<TINIClass>(lines[0].finding),
              TINIClass("control.ini", "don't load", "inetcpl.cpl", "", false,
                        explanationText(Explanation::ControlPanelApplet)));
}

TEST_F(BrowserAddonChecks, InternetOptionsRestrictionsNeedAValue) {
    const std::string restrictions = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
    // Creating the subkey creates Restrictions as its parent. The empty value lands in the subkey,
    // so Restrictions itself exists without a value of its own.
    sandbox.currentUser().setString("", "", restrictions + "\\Empty subkey");
    checkInternetOptionsPolicy(scan);
    EXPECT_TRUE(lines.empty()) << "a key without values restricts nothing";

    // A single value in the key is enough, and the line names the key, not the value.
    sandbox.currentUser().setDword("NoBrowserOptions", 1, restrictions);
    checkInternetOptionsPolicy(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "HKCU\\Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions present"}));
    // The value name is left empty because the finding stands for the whole Restrictions key,
    // given as parent path and key name.
    EXPECT_EQ(registryFinding(0), registryFindingOf(CurrentUser, "Software\\Policies\\Microsoft\\Internet Explorer",
                                                    "Restrictions", "", "", false,
                                                    Explanation::InternetOptionsPolicy));
}

TEST_F(BrowserAddonChecks, DisabledRegistryToolsWhateverTheNumber) {
    const std::string system = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    // The number 2 is reported just like 1; only 0 counts as not disabled.
    const std::pair<DWORD, bool> cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& [number, reported] : cases) {
        lines.clear();
        sandbox.currentUser().setDword("DisableRegistryTools", number, system);
        checkRegistryToolsPolicy(scan);
        EXPECT_EQ(lines.size(), reported ? 1u : 0u) << number;
    }
    // The last case stored 2, yet the line ends in "= 1": that ending is fixed text and does not
    // carry the number found.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies, DisableRegEdit = 1"}));
    EXPECT_EQ(registryFinding(0),
              registryFindingOf(CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies", "System",
                                "DisableRegistryTools", "", false, Explanation::RegistryToolsPolicy));

    // Writing a text under the same name replaces the number and changes the type of the value as
    // well.
    sandbox.currentUser().setString("DisableRegistryTools", "1", system);
    EXPECT_THROW(checkRegistryToolsPolicy(scan), std::runtime_error) << "a text where a number belongs ends the scan";
}

TEST_F(BrowserAddonChecks, ContextMenuItemsWithTheirTargets) {
    const std::string menus = "Software\\Microsoft\\Internet Explorer\\MenuExt";
    // The target is the default value of the item's subkey, and the name is the subkey's own,
    // ampersand included.
    sandbox.currentUser().setString("", "res://C:\\toolbar.dll/search.htm", menus + "\\&Search the web");
    // Another value brings the subkey into being without a default value, so its line ends right
    // after the dash.
    sandbox.currentUser().setString("Contexts", "", menus + "\\No target");
    checkContextMenuItems(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Extra context menu item: &Search the web - res://C:\\toolbar.dll/search.htm",
                           "Extra context menu item: No target - "}));
    EXPECT_EQ(registryFinding(0),
              registryFindingOf(CurrentUser, menus, "&Search the web", "", "", false, Explanation::ContextMenu));
}

TEST_F(BrowserAddonChecks, ExtensionsGiveAButtonLineAndAMenuLineWhenTheyHaveAMenu) {
    const std::string extensions = "Software\\Microsoft\\Internet Explorer\\Extensions";
    const std::string program = file("messenger.exe");
    const std::string server = file("extension.dll");
    const auto& machine = sandbox.localMachine();
    // {A} has both a button text and a menu text and so gives two lines, which share the file
    // named by Exec.
    machine.setString("ButtonText", "Messenger", extensions + "\\{A}");
    machine.setString("MenuText", "Messenger &Tools", extensions + "\\{A}");
    machine.setString("Exec", program, extensions + "\\{A}");
    // {B} has no texts and no Exec. Its file is the one registered for the class {B}, while the
    // registered name "Research" is not used and the line says "(no name)".
    machine.setString("ClsId", "{1FBA04EE-3024-11D2-8F1F-0000F87ABD16}", extensions + "\\{B}");
    sandbox.registerClass("{B}", "Research", server);
    // An empty MenuText counts as no menu, so {C} gives the button line alone, with an empty file
    // name and the remark that the file was not found.
    machine.setString("MenuText", "", extensions + "\\{C}");

    checkBrowserExtensions(scan);

    // The button line of {A} closes its size with "bytes]" and the others with "bytes ]", which is
    // why the first one is written out instead of using size.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Extra button: Messenger - {A} - " + program + " [ file size: 1,234 bytes]",
                           "Extra 'Tools' menu item: Messenger &Tools - {A} - " + program + size,
                           "Extra button: (no name) - {B} - " + server + size,
                           "Extra button: (no name) - {C} -  [ file size: File not found! ]"}));
    const std::string& why = explanationText(Explanation::ToolsMenuAndButtons);
    // Both lines of {A} come from the same key: the button's finding names no value, the menu's
    // names MenuText. The indexes rely on the button line coming first.
    EXPECT_EQ(registryFinding(0), TRegistryClass(LocalMachine, extensions, "{A}", "", "", false, why));
    EXPECT_EQ(registryFinding(1), TRegistryClass(LocalMachine, extensions, "{A}", "MenuText", "", false, why));
}

TEST_F(BrowserAddonChecks, AdvancedOptionGroupsOtherThanTheStockOnes) {
    const std::string options = "SOFTWARE\\Microsoft\\Internet Explorer\\AdvancedOptions";
    const auto& machine = sandbox.localMachine();
    // The stock groups are written here once in capitals and once in small letters, and neither
    // gives a line.
    machine.setString("Text", "Browsing", options + "\\BROWSE");
    machine.setString("Text", "Printing", options + "\\print");
    machine.setString("Text", "Search helper", options + "\\SearchHelper");
    // This group has a value but no Text, so it is listed with "(no name)" after its key name.
    machine.setString("RegPath", "x", options + "\\Nameless");
    checkAdvancedOptionGroups(scan);
    // Nameless was written last and is still expected first, which makes SearchHelper the finding
    // at index 1.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Options group: [Nameless] (no name)",
                                                 "Options group: [SearchHelper] Search helper"}));
    EXPECT_EQ(registryFinding(1), registryFindingOf(LocalMachine, options, "SearchHelper", "", "", false,
                                                    Explanation::AdvancedOptions));
}

TEST_F(BrowserAddonChecks, PluginsNameTheirFileAndCarryIt) {
    const std::string plugins = "Software\\Microsoft\\Internet Explorer\\Plugins\\Extension";
    const std::string plugin = file("npdialer.dll");
    sandbox.localMachine().setString("Location", plugin, plugins + "\\.dial");
    checkBrowserPlugins(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Plugin for .dial: " + plugin + size}));
    // The file's path is stored in the finding beside the subkey name, so it need not be cut out
    // of the line.
    EXPECT_EQ(registryFinding(0),
              registryFindingOf(LocalMachine, plugins, ".dial", "", plugin, false, Explanation::PlugIns));
}

TEST_F(BrowserAddonChecks, DownloadedProgramsWithoutANameOfTheirOwn) {
    const std::string units = "Software\\Microsoft\\Code Store Database\\Distribution Units";
    const auto& machine = sandbox.localMachine();
    // Only the subkey below {D} gets a value. {D} itself has no default value, so its name comes
    // from the class registered on the next line.
    machine.setString("CODEBASE", "http://dialer.example/get.cab", units + "\\{D}\\DownloadInformation");
    sandbox.registerClass("{D}", "Quick Dialer", "");
    // A unit with a name in its default value is passed over, so {JAVA} must be missing from the
    // report.
    machine.setString("", "Java Runtime Environment", units + "\\{JAVA}");
    // An empty default value counts as no name. No class is registered for {E} and it has no
    // CODEBASE, so both parts of the line fall back.
    machine.setString("", "", units + "\\{E}");
    checkDownloadedPrograms(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{"DownloadedProgramFiles: {D} (Quick Dialer) - http://dialer.example/get.cab",
                                                 "DownloadedProgramFiles: {E} (name not found) - "}));
    EXPECT_EQ(registryFinding(0), registryFindingOf(LocalMachine, units, "{D}", "", "http://dialer.example/get.cab",
                                                    false, Explanation::DownloadedProgramFiles));
}

TEST_F(BrowserAddonChecks, DefaultPrefixOtherThanHttp) {
    const std::string prefixKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\URL\\DefaultPrefix";
    const std::pair<std::optional<std::string>, std::vector<std::string>> cases[] = {
        {"http://", {}},
        {"HTTP://", {}},
        {"http://search.example/?q=", {"DefaultPrefix changed: [http://search.example/?q=]"}},
        {std::nullopt, {"DefaultPrefix changed: []"}},
    };
    for (const auto& [prefix, expected] : cases) {
        lines.clear();
        // The cases before have created the key by now, so the absent case has to delete it.
        // RegDeleteKeyA works here because the key has no subkeys.
        if (prefix)
            sandbox.localMachine().setString("", *prefix, prefixKey);
        else
            RegDeleteKeyA(sandbox.localMachine().handle(), prefixKey.c_str());
        checkDefaultPrefix(scan);
        EXPECT_EQ(texts(), expected) << prefix.value_or("(absent)");
    }
    EXPECT_EQ(registryFinding(0), registryFindingOf(LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\URL",
                                                    "DefaultPrefix", "", "http://", true, Explanation::DefaultPrefix));
}

TEST_F(BrowserAddonChecks, BrowserResetFileEntriesOtherThanTheVendorsOwn) {
    // Run before the file is written: a missing reset file gives no line and no error.
    checkBrowserResetFile(scan);
    EXPECT_TRUE(lines.empty()) << "no reset file";

    // Of the three entries under Strings only START_PAGE_URL departs from the vendor's values.
    // SAFESITE_VALUE is written in capitals and still passes.
    const std::string resetFile = sandbox.writeWindowsFile(
        "Inf\\IEReset.inf", "[Version]\r\nSignature=\"$Chicago$\"\r\n\r\n[Strings]\r\n"
                            "START_PAGE_URL=\"http://start.example/\"\r\n"
                            "SAFESITE_VALUE=\"IE.SEARCH.MSN.COM\"\r\n"
                            "MS_START_PAGE_URL=\"" + std::string(vendorStartPage) + "\"\r\n");
    checkBrowserResetFile(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{"IERESET.INF,START_PAGE_URL = http://start.example/"}));
    // The finding keeps the full path of the file and the vendor's page with its quotation marks,
    // as entries in this file are quoted; the line shows the value without them.
    EXPECT_EQ(std::get<TINIClass>(lines.at(0).finding),
              TINIClass(resetFile, "strings", "START_PAGE_URL", "\"" + std::string(vendorStartPage) + "\"", true,
                        explanationText(Explanation::BrowserResetFile)));
}

TEST_F(BrowserAddonChecks, UserStylesheetWhenSwitchedOn) {
    const std::string styles = "Software\\Microsoft\\Internet Explorer\\Styles";
    const std::string sheet = file("popups.css");
    const std::string gone = sandbox.folder().withSlash() + "gone.css";
    struct Case {
        DWORD use;
        // Empty when the value is to be absent from the key, which differs from a path to a file
        // that is gone.
        std::optional<std::string> stylesheet;
        std::vector<std::string> expected;
    };
    // With the switch at 0 nothing is listed although the file exists. With it at 1 there is
    // always a line, and a missing file or a missing value adds the remark.
    const Case cases[] = {
        {0, sheet, {}},
        {1, sheet, {"User stylesheet: " + sheet}},
        {1, gone, {"User stylesheet: " + gone + " (file missing)"}},
        {1, std::nullopt, {"User stylesheet: (no file) (file missing)"}},
    };
    for (const auto& c : cases) {
        lines.clear();
        // Without this the stylesheet from the case before would still be there for the last case,
        // which needs the value absent. On the first pass there may be no key to delete, and the
        // result is ignored.
        RegDeleteKeyA(sandbox.currentUser().handle(), styles.c_str());
        sandbox.currentUser().setDword("Use My Stylesheet", c.use, styles);
        if (c.stylesheet)
            sandbox.currentUser().setString("User Stylesheet", *c.stylesheet, styles);
        checkUserStylesheet(scan);
        EXPECT_EQ(texts(), c.expected);
    }
    // The finding names the User Stylesheet value rather than the switch, and it does so even
    // though the last case has no such value.
    EXPECT_EQ(registryFinding(0), registryFindingOf(CurrentUser, "Software\\Microsoft\\Internet Explorer", "Styles",
                                                    "User Stylesheet", "", false, Explanation::UserStylesheet));
}

} // namespace
