#include <gtest/gtest.h>

#include "components/RegistryView.h"

TEST(RegistryView, OnlyThe64BitHalfIsMarked) {
    EXPECT_EQ(withRegistryViewMark("HKLM\\...\\Run: [a] b", RegistryView::Bits64), "HKLM\\...\\Run: [a] b (64-bit)");
    EXPECT_EQ(withRegistryViewMark("x", RegistryView::Native), "x");
    EXPECT_EQ(withRegistryViewMark("x", RegistryView::Bits32), "x");
}

TEST(RegistryView, RedirectedKeysAreThoseWindowsKeepInTwoHalves) {
    struct Case {
        RegistryRoot root;
        const char* subkey;
        bool redirected;
    };
    const Case cases[] = {
        {RegistryRoot::LocalMachine, "Software", true},
        {RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", true},
        {RegistryRoot::LocalMachine, "\\Software\\X", true},
        {RegistryRoot::LocalMachine, "SoftwareX", false},  // a sibling whose name starts alike
        {RegistryRoot::LocalMachine, "System\\CurrentControlSet\\Services", false},
        {RegistryRoot::ClassesRoot, "CLSID\\{0}", true},
        {RegistryRoot::CurrentUser, "Software\\Classes\\CLSID", true},
        {RegistryRoot::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
        {RegistryRoot::Users, "S-1-5-18\\Software", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isRedirectedKey(c.root, c.subkey), c.redirected) << c.subkey;
}
