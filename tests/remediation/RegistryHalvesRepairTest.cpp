// The scan's repair of registry findings of the 64-bit half (their paths end with the
// mark): quarantined from that half, restored into it. In the 32-bit prefixes the
// same findings without the mark are repaired as they always were; the -win64 entry
// runs this in the 64-bit prefix.
#include "remediation/RepairFixture.h"

#include "components/RegistryKey.h"
#include "components/Wow64.h"
#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RestoreSet.h"

namespace repairtests {
namespace {

class RegistryHalvesRepairTest : public RepairFixture {
protected:
    RegistryHalvesRepairTest() {
        // One key on 32-bit Windows: the second write is what it holds.
        RegistryKey::create(HKEY_LOCAL_MACHINE, subkey_ + "\\Values", KEY_SET_VALUE).writeText("Planted", "native");
        RegistryKey::create(HKEY_LOCAL_MACHINE, subkey_ + "\\Values", KEY_SET_VALUE, view_).writeText("Planted", "other");
        RegistryKey::create(HKEY_LOCAL_MACHINE, subkey_ + "\\BadKey\\Deeper", KEY_SET_VALUE, view_)
            .writeText("Blob", "in the half");
    }
    ~RegistryHalvesRepairTest() override {
        for (const RegistryView view : {RegistryView::Native, RegistryView::Bits64})
            DeleteRegistryTree(HKEY_LOCAL_MACHINE, "Software\\VarnholtTests", name_, view);
    }

    std::optional<std::string> text(const std::string& below, const std::string& value, RegistryView view) const {
        return RegistryKey::open(HKEY_LOCAL_MACHINE, subkey_ + "\\" + below, KEY_READ, view).readText(value);
    }

    // Under WOW64 the other half; on 32-bit Windows the one half there is.
    const RegistryView view_ = runsUnderWow64() ? RegistryView::Bits64 : RegistryView::Native;
    const std::string mark_ = runsUnderWow64() ? " (64-bit)" : "";
    const std::string name_ = "RepairHalves-" + std::to_string(GetCurrentProcessId());
    const std::string subkey_ = "Software\\VarnholtTests\\" + name_;
    const std::string path_ = "HKEY_LOCAL_MACHINE\\" + subkey_;
};

TEST_F(RegistryHalvesRepairTest, FindingsOfTheOtherHalfAreQuarantinedAndRestoredThere) {
    const std::vector<std::string> log =
        repair({{"Registry key: " + path_ + "\\BadKey" + mark_},
                {"Registry value: \"Planted\"; Location: \"" + path_ + "\\Values\"" + mark_}});
    EXPECT_EQ(totals_.ObjectsQuarantined, 2) << testing::PrintToString(log);
    EXPECT_FALSE(RegistryKey::open(HKEY_LOCAL_MACHINE, subkey_ + "\\BadKey", KEY_READ, view_).exists());
    EXPECT_FALSE(text("Values", "Planted", view_));
    if (runsUnderWow64()) {
        EXPECT_EQ(text("Values", "Planted", RegistryView::Native), "native") << "the other half is left alone";
    }

    const std::string stamp = onlyStamp();
    const BackupSet set = loadBackupSet(layout_, stamp, {});
    EXPECT_EQ(set.registryFiles64.size(), runsUnderWow64() ? 2u : 0u);
    EXPECT_TRUE(settleRestoredSet(layout_, stamp, set, restoreBackupSet(layout_, stamp, set)));
    EXPECT_EQ(text("BadKey\\Deeper", "Blob", view_), "in the half");
    EXPECT_EQ(text("Values", "Planted", view_), "other");
    if (runsUnderWow64()) {
        EXPECT_FALSE(RegistryKey::open(HKEY_LOCAL_MACHINE, subkey_ + "\\BadKey", KEY_READ).exists())
            << "restored into its own half only";
    }
}

// A file of the real system folder, as the scan names it under WOW64 (through
// Sysnative), goes to the quarantine and comes back to that folder, byte for byte.
TEST_F(RegistryHalvesRepairTest, AFileOfTheRealSystemFolderIsQuarantinedAndRestoredThere) {
    char buffer[MAX_PATH] = {};
    const std::string windows(buffer, GetWindowsDirectoryA(buffer, MAX_PATH));
    const std::string folder = windows + (runsUnderWow64() ? "\\Sysnative" : "\\system32");
    const std::string path = folder + "\\" + name_ + ".dll";
    const std::string content = "MZ a library of the real system folder";
    {
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }
    repair({{"File: " + path}});
    EXPECT_EQ(totals_.ObjectsQuarantined, 1);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    const std::string stamp = onlyStamp();
    const BackupSet set = loadBackupSet(layout_, stamp, {});
    EXPECT_TRUE(settleRestoredSet(layout_, stamp, set, restoreBackupSet(layout_, stamp, set)));
    EXPECT_EQ(testsupport::readFile(path), content);
    DeleteFileA(path.c_str());
}

} // namespace
} // namespace repairtests
