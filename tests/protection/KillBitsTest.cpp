#include "protection/HardeningSettings.h"
#include "protection/KillBits.h"

#include "ProtectionTestSupport.h"
#include "components/RegistryKey.h"
#include "components/Wow64.h"
#include "support/RegistryTestKey.h"
#include "system/RegistryOperations.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct AskedBox {
    std::string text;
    std::string caption;
    UINT flags;
};

class KillBitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = ui::setMessageBoxResponder([this](const std::string& text, const std::string& caption, UINT flags) {
            boxes.push_back({text, caption, flags});
            return IDOK;
        });
    }
    void TearDown() override { ui::setMessageBoxResponder(previous_); }

    std::string entry(const std::string& clsid) const { return key.path() + "\\" + clsid; }
    std::optional<DWORD> flag(const std::string& clsid) const {
        DWORD data = 0;
        DWORD size = sizeof data;
        if (RegGetValueA(HKEY_CURRENT_USER, (key.subkey() + "\\" + clsid).c_str(), "Compatibility Flags",
                         RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return data;
    }
    std::optional<std::string> text(const std::string& clsid, const char* name) const {
        char data[256] = {};
        DWORD size = sizeof data;
        if (RegGetValueA(HKEY_CURRENT_USER, (key.subkey() + "\\" + clsid).c_str(), name, RRF_RT_REG_SZ, nullptr,
                         data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::string(data);
    }
    bool keyExists(const std::string& clsid) const {
        HKEY handle = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (key.subkey() + "\\" + clsid).c_str(), 0, KEY_READ, &handle) !=
            ERROR_SUCCESS)
            return false;
        RegCloseKey(handle);
        return true;
    }

    testsupport::RegistryTestKey key{"protection"};
    std::vector<AskedBox> boxes;

private:
    ui::MessageBoxResponder previous_;
};

} // namespace

TEST_F(KillBitsTest, SetsTheFlagForEveryEntryAndRemovesItAgain) {
    key.setString("Other", "kept", "{EXISTING-1}");
    const std::vector<std::string> paths = {entry("{EXISTING-1}"), entry("{NEW-2}")};
    const std::vector<std::string_view> entries(paths.begin(), paths.end());

    SetKillBits(true, entries);
    EXPECT_EQ(flag("{EXISTING-1}"), 1024u);
    EXPECT_EQ(flag("{NEW-2}"), 1024u);
    EXPECT_TRUE(boxes.empty());

    SetKillBits(false, entries);
    EXPECT_FALSE(flag("{EXISTING-1}"));
    EXPECT_FALSE(flag("{NEW-2}"));
    EXPECT_TRUE(keyExists("{NEW-2}")) << "clearing leaves the keys";
    EXPECT_EQ(text("{EXISTING-1}", "Other"), "kept");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KillBitsTest, ClearingAKeyThatNeverExistedCreatesItEmpty) {
    SetKillBits(false, {entry("{NEVER-3}")});
    EXPECT_TRUE(keyExists("{NEVER-3}"));
    EXPECT_FALSE(flag("{NEVER-3}"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KillBitsTest, EachEntryThatCannotBeSetWarnsAndTheOthersAreStillSet) {
    const std::vector<std::string> paths = {
        "HKEY_NOWHERE\\Software\\{BAD-ROOT}",
        entry("{GOOD-4}"),
        "HKEY_CURRENT_USER",
        entry("{GOOD-5}"),
    };
    const std::vector<std::string_view> entries(paths.begin(), paths.end());
    SetKillBits(true, entries);
    EXPECT_EQ(flag("{GOOD-4}"), 1024u);
    EXPECT_EQ(flag("{GOOD-5}"), 1024u);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Unable to set the kill bit for ActiveX with CLSID: {BAD-ROOT}");
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(boxes[1].text, "Unable to set the kill bit for ActiveX with CLSID: HKEY_CURRENT_USER");

    boxes.clear();
    SetKillBits(false, entries);
    EXPECT_TRUE(boxes.empty()) << "clearing reports nothing";
    EXPECT_FALSE(flag("{GOOD-4}"));
}

TEST_F(KillBitsTest, TheSettingsBoxSetsAndClearsTheBits) {
    PageHost host;
    ui::CheckBox chkAutoKillActiveX{host.startPage, "chkAutoKillActiveX", "Set the \"kill-bit\"", {10, 10, 200, 17}};
    const std::string path = entry("{BOX-6}");
    const std::vector<std::string_view> entries = {path};
    KillBitSwitch killBits(chkAutoKillActiveX, entries);

    SendMessageA(chkAutoKillActiveX.hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(flag("{BOX-6}"), 1024u);
    SendMessageA(chkAutoKillActiveX.hwnd(), BM_CLICK, 0, 0);
    EXPECT_FALSE(flag("{BOX-6}"));
}

// The machine's "ActiveX Compatibility" key has a half for each browser on 64-bit Windows:
// the flag goes into both and out of both (protection_tests-win64); on 32-bit Windows
// into the one there is.
TEST_F(KillBitsTest, KillBitsHalvesEachBrowserReadsGetTheFlag) {
    const std::string parent = "Software\\VarnholtTests";
    const std::string name = "KillBits-" + std::to_string(GetCurrentProcessId());
    const std::string subkey = parent + "\\" + name + "\\{HALVES-6}";
    const std::string path = "HKEY_LOCAL_MACHINE\\" + subkey;
    const std::vector<std::string_view> entries{path};
    const std::vector<RegistryView> halves =
        runsUnderWow64() ? std::vector<RegistryView>{RegistryView::Native, RegistryView::Bits64}
                         : std::vector<RegistryView>{RegistryView::Native};
    const auto flagIn = [&](RegistryView view) {
        return RegistryKey::open(HKEY_LOCAL_MACHINE, subkey, KEY_QUERY_VALUE, view).readDword("Compatibility Flags");
    };

    SetKillBits(true, entries);
    for (const RegistryView view : halves)
        EXPECT_EQ(flagIn(view), 1024u) << static_cast<int>(view);
    SetKillBits(false, entries);
    for (const RegistryView view : halves) {
        EXPECT_FALSE(flagIn(view)) << static_cast<int>(view);
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, parent, name, view);
    }
    EXPECT_TRUE(boxes.empty());
}
