// The replacements of the imports that the 95 family lacks, as the programs link them.
// In legacy_imports_tests-fallbacks the lookup finds none of the system's functions, as
// on Windows 95: every call below takes the fallback; in legacy_imports_tests the
// system's own function answers. Both must behave alike.
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <io.h>
#include <string>

#include "support/TempFolder.h"

namespace {

TEST(LegacyImports, SemaphoresOfTheWideCallWorkAndKeepTheirNames) {
    const HANDLE unnamed = CreateSemaphoreW(nullptr, 1, 1, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(WaitForSingleObject(unnamed, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(unnamed, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseSemaphore(unnamed, 1, nullptr));
    CloseHandle(unnamed);

    const HANDLE named = CreateSemaphoreW(nullptr, 0, 2, L"VarnholtLegacyImportsTest");
    ASSERT_NE(named, nullptr);
    const HANDLE opened = OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, "VarnholtLegacyImportsTest");
    EXPECT_NE(opened, nullptr);
    CloseHandle(opened);
    CloseHandle(named);
}

TEST(LegacyImports, ModulesAreFoundAndLoadedByWideNames) {
    EXPECT_EQ(GetModuleHandleW(L"kernel32.dll"), GetModuleHandleA("kernel32.dll"));
    EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleA(nullptr));
    EXPECT_EQ(GetModuleHandleW(L"no-such-module.dll"), nullptr);

    const HMODULE version = LoadLibraryW(L"version.dll");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version, GetModuleHandleA("version.dll"));
    FreeLibrary(version);
    EXPECT_EQ(LoadLibraryW(L"no-such-module.dll"), nullptr);
}

TEST(LegacyImports, WideFileNamesOpenFiles) {
    testsupport::TempFolder folder;
    const std::string path = folder.withSlash() + "wide.txt";
    const std::wstring widePath(path.begin(), path.end());
    FILE* written = _wfopen(widePath.c_str(), L"wb");
    ASSERT_NE(written, nullptr);
    std::fputs("written", written);
    std::fclose(written);
    std::ifstream read(path, std::ios::binary);
    std::string text;
    read >> text;
    EXPECT_EQ(text, "written");
    EXPECT_EQ(_wfopen((widePath + L".missing").c_str(), L"rb"), nullptr);
}

TEST(LegacyImports, FileStatusOfTheWideTimeCallComesFromTheNarrowOne) {
    testsupport::TempFolder folder;
    const std::string path = folder.withSlash() + "sized.bin";
    std::ofstream(path, std::ios::binary) << std::string(70000, 'x');
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    struct _stat64 status {};
    EXPECT_EQ(_fstat64(_fileno(file), &status), 0);
    EXPECT_EQ(status.st_size, 70000);
    EXPECT_TRUE(status.st_mode & _S_IFREG);
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_LT(std::llabs(static_cast<long long>(status.st_mtime) - now), 600);
    std::fclose(file);
    EXPECT_EQ(_fstat64(-1, &status), -1);

    // The C++ library's file streams ask it how much is left to read.
    std::ifstream stream(path, std::ios::binary);
    EXPECT_EQ(stream.rdbuf()->in_avail(), 70000);
}

} // namespace
