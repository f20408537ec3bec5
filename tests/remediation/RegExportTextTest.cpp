#include "remediation/Quarantine/RegExportText.h"

#include <gtest/gtest.h>

namespace {

std::string utf16le(std::u16string_view units) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

RegExportText ansiExport(std::string_view text) { return decodeRegExport(text); }

const char keyExport[] =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Bad]\r\n"
    "@=\"default\"\r\n"
    "\"Run\"=\"short\"\r\n"
    "\"RunOnce\"=\"longer name\"\r\n"
    "\"a\\\\b\"=dword:00000001\r\n"
    "\"x=y\"=\"with equals\"\r\n"
    "\"say \\\"hi\\\"\"=\"quoted\"\r\n"
    "\"Blob\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\r\n"
    "  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\\r\n"
    "  2f,30\r\n"
    "\"After\"=\"x\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Bad\\Sub]\r\n"
    "\"OnlyInSub\"=\"y\"\r\n"
    "\r\n";

TEST(RegExportText, BytesComeBackAsTheyWereRead) {
    const std::string samples[] = {
        std::string("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"n\"=\"caf\xE9\"\r\n"),
        utf16le(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"n\"=\"\u20AC\"\r\n"),
        std::string("\xFE\xFF\0W\0\r\0\n", 8),
    };
    for (const auto& bytes : samples)
        EXPECT_EQ(encodeRegExport(decodeRegExport(bytes)), bytes);
}

TEST(RegExportText, RecognisesTheByteOrderMark) {
    EXPECT_EQ(decodeRegExport(utf16le(u"A\r\nB")).encoding, TextEncoding::Utf16LittleEndian);
    EXPECT_EQ(decodeRegExport(std::string("\xFE\xFF\0A", 4)).encoding, TextEncoding::Utf16BigEndian);
    EXPECT_EQ(decodeRegExport("REGEDIT4").encoding, TextEncoding::Ansi);
    const auto lines = decodeRegExport(utf16le(u"A\r\nB\nC\r")).lines;
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"A", u"B", u"C"}));
}

TEST(RegExportText, ReducesAKeyExportToOneValue) {
    struct Case {
        const char16_t* valueName;  // as a finding names it
        std::vector<std::u16string> valueLines;
    };
    const Case cases[] = {
        {u"Run", {u"\"Run\"=\"short\""}},
        {u"RUNONCE", {u"\"RunOnce\"=\"longer name\""}},
        {u"", {u"@=\"default\""}},
        {u"a%$%b", {u"\"a\\\\b\"=dword:00000001"}},
        {u"x=y", {u"\"x=y\"=\"with equals\""}},
        {u"say \"hi\"", {u"\"say \\\"hi\\\"\"=\"quoted\""}},
        // A long value goes on over lines ending in a backslash; all of them stay.
        {u"Blob",
         {u"\"Blob\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\",
          u"  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\",
          u"  2f,30"}},
        // Not a value of the key itself: a subkey's value of that name is not taken.
        {u"OnlyInSub", {u""}},
        {u"Missing", {u""}},
    };
    for (const auto& c : cases) {
        const RegExportText reduced =
            reduceRegExportToValue(ansiExport(keyExport), c.valueName, u"HKEY_CURRENT_USER\\Software\\Bad");
        std::vector<std::u16string> expected = {u"REGEDIT4", u"", u"[HKEY_CURRENT_USER\\Software\\Bad]"};
        expected.insert(expected.end(), c.valueLines.begin(), c.valueLines.end());
        EXPECT_EQ(reduced.lines, expected) << narrowUnits(c.valueName);
        EXPECT_EQ(reduced.encoding, TextEncoding::Ansi);
    }
}

TEST(RegExportText, KeyIsFoundWhateverItsCase) {
    const RegExportText reduced =
        reduceRegExportToValue(ansiExport(keyExport), u"After", u"hkey_current_user\\software\\BAD");
    EXPECT_EQ(reduced.lines.back(), u"\"After\"=\"x\"");
    EXPECT_EQ(reduced.lines[2], u"[hkey_current_user\\software\\BAD]");
}

TEST(RegExportText, KeyWrittenInAnotherFormIsTheFirstKeyOfTheExport) {
    const RegExportText reduced =
        reduceRegExportToValue(ansiExport(keyExport), u"Run", u"HKEY_CURRENT_USER\\Software\\Bad\\");
    EXPECT_EQ(reduced.lines.back(), u"\"Run\"=\"short\"");
}

TEST(RegExportText, AUnicodeExportStaysUnicode) {
    const std::u16string exportText =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Bad]\r\n"
        u"\"Path\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,\\\r\n"
        u"  74,00,25,00,5c,00,78,00,00,00\r\n"
        u"\"\u00C9t\u00E9\"=\"\u20AC\"\r\n";
    const RegExportText reduced =
        reduceRegExportToValue(decodeRegExport(utf16le(exportText)), u"Path", u"HKEY_CURRENT_USER\\Software\\Bad");
    EXPECT_EQ(encodeRegExport(reduced),
              utf16le(u"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Bad]\r\n"
                      u"\"Path\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,\\\r\n"
                      u"  74,00,25,00,5c,00,78,00,00,00\r\n"));
    const RegExportText accented = reduceRegExportToValue(decodeRegExport(utf16le(exportText)), u"\u00C9t\u00E9",
                                                          u"HKEY_CURRENT_USER\\Software\\Bad");
    EXPECT_EQ(accented.lines.back(), u"\"\u00C9t\u00E9\"=\"\u20AC\"");
}

TEST(RegExportText, AnExportOfNothingGivesAnEmptyValueLine) {
    const RegExportText reduced = reduceRegExportToValue(ansiExport(""), u"Run", u"HKEY_CURRENT_USER\\X");
    EXPECT_EQ(reduced.lines, (std::vector<std::u16string>{u"REGEDIT4", u"", u"[HKEY_CURRENT_USER\\X]", u""}));
    EXPECT_EQ(encodeRegExport(reduced), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\r\n");
}

} // namespace

namespace {

TEST(RegBackupTarget, NamesTheKeyAndTheValueAnImportMustBringBack) {
    using Lines = std::vector<std::string>;
    const auto value = [](const std::string& key, const std::string& name) {
        return std::optional<RegBackupTarget>(RegBackupTarget{key, name});
    };
    const struct {
        const char* what;
        Lines lines;
        std::optional<RegBackupTarget> target;
    } cases[] = {
        {"a reduced value", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\X]", "\"Start Page\"=\"about:blank\""},
         value("HKEY_CURRENT_USER\\Software\\X", "Start Page")},
        {"escapes in the name", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", "\"a\\\\b \\\"q\\\"\"=dword:00000001"},
         value("HKEY_CURRENT_USER\\X", "a\\b \"q\"")},
        {"the default value", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", "@=\"d\""}, value("HKEY_CURRENT_USER\\X", "")},
        {"a value the export lacked", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", ""},
         RegBackupTarget{"HKEY_CURRENT_USER\\X", std::nullopt}},
        {"a key export", {"Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\X]", "", "[HKEY_CURRENT_USER\\X\\Y]"},
         RegBackupTarget{"HKEY_CURRENT_USER\\X", std::nullopt}},
        {"no key line", {"REGEDIT4", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto target = regBackupTarget(c.lines);
        ASSERT_EQ(target.has_value(), c.target.has_value()) << c.what;
        if (target) {
            EXPECT_EQ(target->keyPath, c.target->keyPath) << c.what;
            EXPECT_EQ(target->valueName, c.target->valueName) << c.what;
        }
    }
}

} // namespace

namespace {

// The registry editor imports whatever a .reg file says. A registry backup that anyone
// could have written into a set folder must not reach other keys through the restore.
TEST(RegistryBackupDamage, ABackupMayOnlyBringBackItsOwnKeyBelowARepairsRoot) {
    using Lines = std::vector<std::string>;
    const std::vector<std::string> roots = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
    const struct {
        const char* what;
        Lines lines;
        bool damaged;
    } cases[] = {
        {"a reduced value", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\X]", "\"Start Page\"=\"about:blank\""}, false},
        {"a key with its subkeys, root in another case",
         {"Windows Registry Editor Version 5.00", "", "[hkey_local_machine\\Software\\X]", "@=\"x\"",
          "[HKEY_LOCAL_MACHINE\\Software\\X\\Sub]", "\"v\"=hex:00,01,\\", "  02,03"},
         false},
        {"an empty value line", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", ""}, false},
        {"a second key elsewhere (writes any key)",
         {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]",
          "\"evil\"=\"C:\\\\evil.exe\""},
         true},
        {"a sibling whose name starts like the key", {"REGEDIT4", "[HKEY_CURRENT_USER\\X]", "[HKEY_CURRENT_USER\\XY]"}, true},
        {"a foreign root", {"REGEDIT4", "", "[HKEY_USERS\\.DEFAULT\\Software\\X]", "@=\"x\""}, true},
        {"a short root name", {"REGEDIT4", "", "[HKLM\\Software\\X]"}, true},
        {"the root itself", {"REGEDIT4", "", "[HKEY_CURRENT_USER]", "\"x\"=\"y\""}, true},
        {"a key deletion", {"REGEDIT4", "", "[-HKEY_CURRENT_USER\\Software]"}, true},
        {"a deletion of a subkey", {"REGEDIT4", "[HKEY_CURRENT_USER\\X]", "  [-HKEY_CURRENT_USER\\X\\Y]"}, true},
        {"a value deletion", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", "\"Shell\"=-"}, true},
        {"a default value deletion", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", "@= - "}, true},
        {"a default value deletion without blanks", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", "@=-"}, true},
        {"no key at all", {"REGEDIT4", "", "\"x\"=\"y\""}, true},
        {"a key line without its bracket", {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registryBackupDamage(c.lines, roots).has_value(), c.damaged) << c.what;
    // Roots given as keys: only keys below them.
    EXPECT_FALSE(registryBackupDamage({"[HKEY_CURRENT_USER\\Tests\\Machine\\Software\\X]"},
                                      {"HKEY_CURRENT_USER\\Tests\\Machine"}));
    EXPECT_TRUE(registryBackupDamage({"[HKEY_CURRENT_USER\\Tests\\Other\\X]"}, {"HKEY_CURRENT_USER\\Tests\\Machine"}));
    EXPECT_TRUE(registryBackupDamage({"[HKEY_CURRENT_USER\\Tests\\Machine]"}, {"HKEY_CURRENT_USER\\Tests\\Machine"}));
}

} // namespace
