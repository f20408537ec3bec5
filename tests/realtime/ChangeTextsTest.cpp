// What the monitor reads out of a reading, and what it tells the user about a change.
#include "realtime/ChangeTexts.h"
#include "realtime/MonitorSwitches.h"
#include "realtime/OwnWorkWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

StoredValue file(const std::string& bytes) { return {fileItemType, bytes}; }

} // namespace

TEST(ChangesBetween, TellsAddedRemovedAndChangedItemsInItemOrder) {
    const Snapshot before{{"Changed", {1, "a"}}, {"Kept", {1, "k"}}, {"Removed", {1, "r"}}, {"Retyped", {1, "t"}}};
    const Snapshot after{{"Added", {1, "n"}}, {"Changed", {1, "b"}}, {"Kept", {1, "k"}}, {"Retyped", {2, "t"}}};
    const auto changes = changesBetween(before, after);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].item, "Added");
    EXPECT_FALSE(changes[0].before);
    EXPECT_EQ(changes[1].item, "Changed");
    EXPECT_EQ(changes[2].item, "Removed");
    EXPECT_FALSE(changes[2].after);
    EXPECT_EQ(changes[3].item, "Retyped") << "a new type with the same bytes is a change";
    EXPECT_TRUE(changesBetween(after, after).empty());
}

TEST(KeyValues, SurviveTheirEncodingAndStopAtDamage) {
    const std::vector<NamedValue> values{{"", {1, std::string("x\0y", 3)}}, {"NoExplorer", {4, "\1\0\0\0"}}};
    const std::string bytes = encodeKeyValues(values);
    EXPECT_EQ(decodeKeyValues(bytes), values);
    EXPECT_EQ(decodeKeyValues(bytes.substr(0, bytes.size() - 1)), std::vector<NamedValue>{values[0]});
    EXPECT_TRUE(decodeKeyValues(std::string("\xFF\xFF\xFF\x7F", 4)).empty()) << "a length past the end";
}

TEST(StateText, ShowsEachKindOfData) {
    struct Case {
        std::optional<StoredValue> state;
        std::string text;
    };
    const Case cases[] = {
        {std::nullopt, "(none)"},
        {StoredValue{1, std::string("C:\\tool.exe\0", 12)}, "C:\\tool.exe"},
        {StoredValue{1, "no zero stored"}, "no zero stored"},
        {StoredValue{2, std::string("%SystemRoot%\\x.dll\0", 19)}, "%SystemRoot%\\x.dll"},
        {StoredValue{7, std::string("a\0b\0\0", 5)}, "a; b"},
        {StoredValue{4, std::string("\x2A\0\0\0", 4)}, "42 (0x0000002A)"},
        {StoredValue{4, "\x01\x02"}, "01 02"},
        {StoredValue{3, std::string(70, '\xAB')}, [] {
             std::string text = "AB";
             for (int i = 1; i < 64; ++i)
                 text += " AB";
             return text + " ...";
         }()},
        {StoredValue{subkeyItemType, encodeKeyValues({{"", {1, std::string("Toolbar\0", 8)}}})},
         "(key) (Default)=Toolbar"},
        {file("127.0.0.1 localhost\r\n"), "21 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stateText(c.state), c.text);
}

TEST(ChangeTexts, AFileShowsTheLinesItLostAndGained) {
    const auto texts = changeTexts(file("# hosts\r\n127.0.0.1 localhost\r\n127.0.0.1 ads.example\r\n"),
                                   file("# hosts\r\n127.0.0.1 localhost\r\n10.0.0.9 bank.example\r\n"
                                        "10.0.0.9 mail.example\r\n"));
    EXPECT_EQ(texts.before, "127.0.0.1 ads.example");
    EXPECT_EQ(texts.after, "10.0.0.9 bank.example\r\n10.0.0.9 mail.example");
    // A repeated line counts as often as it occurs.
    EXPECT_EQ(changeTexts(file("a\r\n"), file("a\r\na\r\n")).after, "a");
    // Only the line ends changed: the sizes say that something did.
    EXPECT_EQ(changeTexts(file("a\r\n"), file("a\n")).after, "2 bytes");
    EXPECT_EQ(changeTexts(std::nullopt, file("a\r\n")).before, "(none)");
}

TEST(EntryText, NamesTheValueTheKeyOrTheFile) {
    const Watch run{WatchKind::Values, RegistryRoot::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run"};
    EXPECT_EQ(entryText(run, "Tool"), "\"Tool\" in HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    EXPECT_EQ(entryText(run, ""), "\"(Default)\" in HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    const Watch objects{WatchKind::Subkeys, RegistryRoot::LocalMachine, "Software\\BHO"};
    EXPECT_EQ(entryText(objects, "{1}"), "Key \"{1}\" in HKEY_LOCAL_MACHINE\\Software\\BHO");
    EXPECT_EQ(entryText({WatchKind::File, RegistryRoot::LocalMachine, "C:\\hosts"}, ""), "C:\\hosts");
    EXPECT_EQ(changeKindText(std::nullopt, StoredValue{}), "added");
    EXPECT_EQ(changeKindText(StoredValue{}, StoredValue{}), "changed");
    EXPECT_EQ(changeKindText(StoredValue{}, std::nullopt), "removed");
}

TEST(WatchList, GuardsOnlyTheNamedValuesOfTheLogonKeys) {
    const auto watches = protectedSettings("C:\\WINDOWS\\hosts", false);
    ASSERT_FALSE(watches.empty());
    EXPECT_EQ(watches.back().kind, WatchKind::File);
    const auto winlogon = std::find_if(watches.begin(), watches.end(),
                                       [](const Watch& watch) { return watch.path.ends_with("\\Winlogon"); });
    ASSERT_NE(winlogon, watches.end());
    EXPECT_TRUE(watchesItem(*winlogon, "shell"));
    EXPECT_TRUE(watchesItem(*winlogon, "Userinit"));
    EXPECT_FALSE(watchesItem(*winlogon, "DefaultUserName")) << "the logon name changes at every logon";
    EXPECT_TRUE(watchesItem(watches.front(), "anything"));
}

// On 64-bit Windows every watched key that Windows redirects (the machine's software
// keys) is watched once more in the 64-bit half, right after its native watch; the
// user's keys and the hosts file are one place in both halves. On a 32-bit system the
// list is the one it always was.
TEST(WatchList, WatchesTheRedirectedKeysInBothHalves) {
    const auto one = protectedSettings("C:\\WINDOWS\\hosts", false);
    const auto both = protectedSettings("C:\\WINDOWS\\hosts", true);
    std::vector<Watch> expected;
    for (const Watch& watch : one) {
        EXPECT_EQ(watch.view, RegistryView::Native) << watchPlace(watch);
        expected.push_back(watch);
        if (watch.kind != WatchKind::File && watch.root == RegistryRoot::LocalMachine) {
            expected.push_back(watch);
            expected.back().view = RegistryView::Bits64;
        }
    }
    ASSERT_EQ(both.size(), expected.size());
    for (std::size_t i = 0; i < both.size(); ++i) {
        EXPECT_EQ(watchPlace(both[i]), watchPlace(expected[i]));
        EXPECT_EQ(both[i].kind, expected[i].kind);
        EXPECT_EQ(both[i].valueNames, expected[i].valueNames);
    }
    EXPECT_EQ(both.back().kind, WatchKind::File);
    EXPECT_EQ(both.back().view, RegistryView::Native);
}

TEST(EntryText, MarksAnEntryOfThe64BitHalf) {
    const Watch run{WatchKind::Values, RegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                    {}, RegistryView::Bits64};
    EXPECT_EQ(entryText(run, "Tool"),
              "\"Tool\" in HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run (64-bit)");
    const Watch objects{WatchKind::Subkeys, RegistryRoot::LocalMachine, "Software\\BHO", {}, RegistryView::Bits64};
    EXPECT_EQ(entryText(objects, "{1}"), "Key \"{1}\" in HKEY_LOCAL_MACHINE\\Software\\BHO (64-bit)");
}

TEST(OwnWorkWindow, CoversWhileRaisedAndBrieflyAfter) {
    OwnWorkWindow window;
    EXPECT_FALSE(window.covers(1000));
    window.flagRead(false, 1000);
    EXPECT_FALSE(window.covers(1000));
    window.flagRead(true, 2000);
    EXPECT_TRUE(window.covers(2000));
    EXPECT_TRUE(window.covers(60000)) << "a long repair";
    // Seen down at 70,000: the change found in the same look was made while it was up.
    window.flagRead(false, 70000);
    EXPECT_TRUE(window.covers(70000));
    EXPECT_TRUE(window.covers(70000 + OwnWorkWindow::graceMs));
    EXPECT_FALSE(window.covers(70001 + OwnWorkWindow::graceMs));
    window.flagRead(false, 80000);
    EXPECT_FALSE(window.covers(80000));

    // Across the wrap of the tick count.
    OwnWorkWindow wrapping;
    wrapping.flagRead(true, 0xFFFFFF00u);
    wrapping.flagRead(false, 0xFFFFFF00u);
    EXPECT_TRUE(wrapping.covers(0x00000100u));
    EXPECT_FALSE(wrapping.covers(0x00001000u));
}

TEST(MonitorSwitches, ReadsStartAndMinimizeAfterTheProgram) {
    struct Case {
        const char* commandLine;
        bool start;
        bool minimize;
    };
    const Case cases[] = {
        {"RealTimeMonitor.exe", false, false},
        {"\"C:\\Program Files\\Varnholt\\RealTimeMonitor.exe\" /start /minimize", true, true},
        {"\"C:\\Program Files\\Varnholt\\RealTimeMonitor.exe\" /START", true, false},
        {"\"C:\\a /start\\RealTimeMonitor.exe\"", false, false},
        {"C:\\RealTimeMonitor.exe  /minimize", false, true},
        {"C:\\RealTimeMonitor.exe /started", false, false},
    };
    for (const Case& c : cases) {
        const MonitorSwitches switches = monitorSwitches(c.commandLine);
        EXPECT_EQ(switches.start, c.start) << c.commandLine;
        EXPECT_EQ(switches.minimize, c.minimize) << c.commandLine;
    }
}
