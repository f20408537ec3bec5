// The built "RealTimeMonitor.exe" watched from outside: this test program changes the
// protected settings and starts processes as another program would, and answers the
// monitor's questions through the names of their controls.
#include "RealTimeDriver.h"

#include "components/RegistryView.h"
#include "components/Wow64.h"
#include "protection/MonitorRegistry.h"
#include "protection/RealTimeMonitorNames.h"
#include "realtime/DecisionStore.h"
#include "signatures/DatabaseCipher.h"
#include "signatures/Md5.h"
#include "signatures/ZlibStream.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr const char* toolValue = "VarnholtMonitorTestTool";
constexpr DWORD noQuestionWait = 3000;

std::string ownExecutable() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string hostsPath() {
    char folder[MAX_PATH + 1] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\drivers\\etc\\hosts";
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// No remembered decision before or after a test.
struct DecisionsForgotten {
    DecisionsForgotten() { forgetDecisions(); }
    ~DecisionsForgotten() { forgetDecisions(); }
};

class RealTimeMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = copyBuiltMonitor(folder.withSlash());
        block.writeText("0");
    }

    std::unique_ptr<MonitorProcess> start(const std::string& arguments = "/start /minimize") {
        return std::make_unique<MonitorProcess>(program, arguments);
    }

    DecisionsForgotten forgotten;
    SameWindowsForTheMonitor sameWindows;
    testsupport::TempFolder folder;
    std::string program;
    SavedValue tool{HKEY_CURRENT_USER, userRunKey, toolValue};
    SavedValue started{HKEY_CURRENT_USER, monitorKeyPath, startedValue};
    SavedValue block{HKEY_CURRENT_USER, monitorKeyPath, blockAllProcessesValue};
};

} // namespace

TEST_F(RealTimeMonitorTest, ARunValueAddedIsAskedDenyRemovesItAllowKeepsIt) {
    tool.remove();
    const auto monitor = start();
    EXPECT_EQ(started.read(), textValue("1")) << "monitoring shows as started";

    tool.writeText("C:\\tool.exe");
    HWND question = waitForQuestion(toolValue);
    ASSERT_NE(question, nullptr) << "no question about the new Run value";
    EXPECT_NE(questionPart(question, "memoWhat").find(std::string("HKEY_CURRENT_USER\\") + userRunKey),
              std::string::npos);
    EXPECT_EQ(questionPart(question, "memoOld"), "(none)");
    EXPECT_EQ(questionPart(question, "memoNew"), "C:\\tool.exe");
    answerQuestion(question, false);
    EXPECT_TRUE(waitForValue(tool, std::nullopt)) << "Deny left the value";
    EXPECT_TRUE(monitor->waitForLine(toolValue, "Denied"));

    tool.writeText("C:\\tool.exe");
    question = waitForQuestion(toolValue);
    ASSERT_NE(question, nullptr) << "the same change again was not asked again";
    answerQuestion(question, true);
    EXPECT_TRUE(monitor->waitForLine(toolValue, "Allowed"));
    Sleep(noQuestionWait);
    EXPECT_EQ(tool.read(), textValue("C:\\tool.exe")) << "Allow did not keep the value";
    EXPECT_EQ(waitForQuestion(toolValue, noQuestionWait), nullptr) << "an allowed value was asked again";
}

TEST_F(RealTimeMonitorTest, ARememberedRunValueIsNotAskedAgainInALaterRun) {
    tool.remove();
    {
        const auto monitor = start();
        tool.writeText("C:\\remembered.exe");
        const HWND question = waitForQuestion(toolValue);
        ASSERT_NE(question, nullptr);
        answerQuestion(question, true, true);
        ASSERT_TRUE(monitor->waitForLine(toolValue, "Allowed"));
        // Deleted by its program: a change of its own, asked and allowed.
        tool.remove();
        const HWND removal = waitForQuestion(toolValue);
        ASSERT_NE(removal, nullptr);
        EXPECT_EQ(questionPart(removal, "memoNew"), "(none)");
        answerQuestion(removal, true);
    }
    const auto monitor = start();
    tool.writeText("C:\\remembered.exe");
    EXPECT_TRUE(monitor->waitForLine(toolValue, "Allowed (remembered)"));
    EXPECT_EQ(waitForQuestion(toolValue, noQuestionWait), nullptr) << "a remembered decision was asked again";
    EXPECT_EQ(tool.read(), textValue("C:\\remembered.exe"));
    // Another program under the same name is another question.
    tool.writeText("C:\\other.exe");
    const HWND question = waitForQuestion(toolValue);
    ASSERT_NE(question, nullptr);
    answerQuestion(question, false);
    EXPECT_TRUE(waitForValue(tool, textValue("C:\\remembered.exe")));
}

TEST_F(RealTimeMonitorTest, ADeniedStartPageGetsItsOldTypeAndBytesBack) {
    const SavedValue startPage{HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", "Start Page"};
    // Expandable: the type must come back with the text.
    const RegistryValueData original{REG_EXPAND_SZ, std::string("http://home.example/%USERNAME%\0", 31)};
    startPage.write(original);
    const auto monitor = start();
    startPage.writeText("http://hijack.example/");
    const HWND question = waitForQuestion("\"Start Page\"");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(questionPart(question, "memoOld"), "http://home.example/%USERNAME%");
    EXPECT_EQ(questionPart(question, "memoNew"), "http://hijack.example/");
    answerQuestion(question, false);
    EXPECT_TRUE(waitForValue(startPage, original)) << "the old start page did not come back exactly";
}

// Attack: a program points a bank's name at its own server through the hosts file.
TEST_F(RealTimeMonitorTest, ADeniedHostsFileGetsItsOldBytesBack) {
    const std::string hosts = hostsPath();
    const std::string saved = fileBytes(hosts);
    struct PutBack {
        std::string path, bytes;
        ~PutBack() { writeBytes(path, bytes); }
    } putBack{hosts, saved};
    // Mixed line ends and no end on the last line: restored byte for byte.
    const std::string original = "127.0.0.1 localhost\r\n# kept as it is\n::1 localhost";
    ASSERT_TRUE(writeBytes(hosts, original));
    const auto monitor = start();
    ASSERT_TRUE(writeBytes(hosts, original + "\r\n10.66.66.66 bank.example\r\n"));
    const HWND question = waitForQuestion(hosts);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(questionPart(question, "memoNew"), "10.66.66.66 bank.example");
    answerQuestion(question, false);
    const DWORD start = GetTickCount();
    while (fileBytes(hosts) != original && GetTickCount() - start < 10'000)
        Sleep(50);
    EXPECT_EQ(fileBytes(hosts), original);
}

TEST_F(RealTimeMonitorTest, AProcessTheDatabaseNamesIsEndedAndListed) {
    // One threat by the process's name, one by the checksum of this test program, whose
    // copies the child processes are.
    const std::string text = "[Processes]\r\nName.Threat,info,badproc.exe,\r\n[Files]\r\nSum.Threat,info,"
                             "unrelated-name.exe," + Md5::hexOf(fileBytes(ownExecutable())) + "\r\n";
    folder.write("Varnholt.db", DatabaseCipher(DefaultDatabaseKeys).encode(deflateBuffer(text)));
    const auto monitor = start();

    const std::string byName = folder.withSlash() + "badproc.exe";
    ASSERT_TRUE(CopyFileA(ownExecutable().c_str(), byName.c_str(), FALSE));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + byName + "\" --varnholt-test-child none sleep";
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessA(byName.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    CloseHandle(info.hThread);
    const bool ended = WaitForSingleObject(info.hProcess, 10'000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hProcess);
    EXPECT_TRUE(ended) << "the process named in the database kept running";
    EXPECT_TRUE(monitor->waitForLine("badproc.exe (Name.Threat)", "Ended"));

    const testsupport::ChildProcess copy({"sleep"});
    EXPECT_TRUE(copy.waitForExit(10'000)) << "the process with the database's checksum kept running";
    EXPECT_TRUE(monitor->waitForLine("(Sum.Threat)", "Ended"));
}

TEST_F(RealTimeMonitorTest, TheStopMessageEndsMonitoringAndTheStartMessageResumesIt) {
    tool.remove();
    const auto monitor = start();
    PostMessageA(monitor->window(), stopMonitoringMessage, 0, 0);
    ASSERT_TRUE(waitForValue(started, textValue("0"))) << "\"Started\" did not follow the stop";
    EXPECT_EQ(monitor->stateText(), "Monitoring is off.");
    tool.writeText("C:\\while-stopped.exe");
    EXPECT_EQ(waitForQuestion(toolValue, noQuestionWait), nullptr) << "a question came after the stop";

    // Started again, it takes what it finds as it is and asks about what comes after.
    PostMessageA(monitor->window(), startMonitoringMessage, 0, 0);
    ASSERT_TRUE(waitForValue(started, textValue("1")));
    EXPECT_EQ(waitForQuestion(toolValue, noQuestionWait), nullptr);
    tool.remove();
    EXPECT_NE(waitForQuestion(toolValue), nullptr);
}

TEST_F(RealTimeMonitorTest, ChangesWhileVarnholtWorksAreAllowedWithoutAQuestion) {
    tool.writeText("C:\\repaired.exe");
    const auto monitor = start();
    block.writeText("1");
    tool.remove();
    EXPECT_TRUE(monitor->waitForLine(toolValue, "Allowed (Varnholt at work)"));
    block.writeText("0");
    EXPECT_EQ(waitForQuestion(toolValue, noQuestionWait), nullptr);
    EXPECT_EQ(tool.read(), std::nullopt);
}

TEST_F(RealTimeMonitorTest, ASecondStartSwitchesTheFirstCopyOn) {
    const auto monitor = start("/minimize");
    EXPECT_EQ(monitor->stateText(), "Monitoring is off.");
    EXPECT_FALSE(IsWindowVisible(monitor->window())) << "/minimize showed the window";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + program + "\" /start";
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    CloseHandle(info.hThread);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 20'000), WAIT_OBJECT_0) << "the second copy kept running";
    CloseHandle(info.hProcess);
    EXPECT_TRUE(waitForValue(started, textValue("1")));
    EXPECT_EQ(monitor->stateText(), "Monitoring is on.");
}

namespace {

constexpr const char* machineRunKey = userRunKey;  // the same path below the machine's root
constexpr const char* browserMainKey = "Software\\Microsoft\\Internet Explorer\\Main";

// On 64-bit Windows the machine's software keys have two halves; the monitor, a 32-bit
// program, sees the 64-bit one only where it asks for it. In the 32-bit prefixes there
// is one half and these tests check that its texts stay unmarked.
class RealTimeMonitorHalvesTest : public RealTimeMonitorTest {
protected:
    static std::string machineEntry(const std::string& name, const std::string& key, RegistryView view) {
        return "\"" + name + "\" in HKEY_LOCAL_MACHINE\\" + key + std::string(registryViewMark(view));
    }

    const bool wow64 = runsUnderWow64();
    // Where another program writes: the 64-bit half where there are two.
    const RegistryView otherHalf = wow64 ? RegistryView::Bits64 : RegistryView::Native;
};

} // namespace

// Attack: a program puts its autostart or its start page into the 64-bit half, where
// 64-bit programs read them and a 32-bit monitor looks only when it asks for that half.
TEST_F(RealTimeMonitorHalvesTest, AMachineEntryOfThe64BitHalfIsAskedWithItsMarkAndDeniedInThatHalfOnly) {
    struct Case {
        const char* key;
        const char* name;
        std::optional<std::string> before;  // in the 64-bit half; nothing: absent
        std::string written;
    };
    const Case cases[] = {
        {machineRunKey, "VarnholtMonitorHalfTool", std::nullopt, "C:\\half\\sixty-four.exe"},
        {browserMainKey, "Start Page", "http://home.example/", "http://hijack.example/"},
    };
    const std::string nativeText = "C:\\half\\native-half.exe";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SavedValue inOtherHalf(HKEY_LOCAL_MACHINE, c.key, c.name, otherHalf);
        const SavedValue inNativeHalf(HKEY_LOCAL_MACHINE, c.key, c.name, RegistryView::Native);
        c.before ? inOtherHalf.writeText(*c.before) : inOtherHalf.remove();
        // The native half's value of the same name, which neither the change nor the Deny touch.
        if (wow64)
            inNativeHalf.writeText(nativeText);
        const auto monitor = start();

        inOtherHalf.writeText(c.written);
        const std::string entry = machineEntry(c.name, c.key, otherHalf);
        const std::string what = entry + (c.before ? " changed" : " added");
        const HWND question = waitForQuestion(what);
        ASSERT_NE(question, nullptr) << "no question about " << what;
        EXPECT_EQ(questionPart(question, "memoWhat"), what);
        EXPECT_EQ(questionPart(question, "memoOld"), c.before.value_or("(none)"));
        EXPECT_EQ(questionPart(question, "memoNew"), c.written);
        answerQuestion(question, false);
        EXPECT_TRUE(waitForValue(inOtherHalf, c.before ? std::optional(textValue(*c.before)) : std::nullopt))
            << "Deny did not put the old state back in its half";
        EXPECT_TRUE(monitor->waitForLine(entry + (c.before ? " changed" : " added"), "Denied"));
        if (wow64) {
            EXPECT_EQ(inNativeHalf.read(), textValue(nativeText)) << "the Deny reached the native half";
            EXPECT_EQ(waitForQuestion(machineEntry(c.name, c.key, RegistryView::Native) + " changed", noQuestionWait),
                      nullptr)
                << "the native half was asked about though it did not change";
        }
    }
}

// Attack: a browser helper object registered in the 64-bit half, which the 64-bit
// browser loads.
TEST_F(RealTimeMonitorHalvesTest, AHelperObjectOfThe64BitHalfIsAskedWithItsMarkAndDeniedThere) {
    const std::string objects = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
    const std::string id = "{6A1E0C2B-5D7F-4B8A-9C3E-0F1D2A3B4C5D}";
    const auto planted = [&](RegistryView view) {
        return RegistryKey::open(HKEY_LOCAL_MACHINE, objects + "\\" + id, KEY_QUERY_VALUE, view).exists();
    };
    struct Removed {
        std::string parent, name;
        RegistryView view;
        ~Removed() { DeleteRegistryTree(HKEY_LOCAL_MACHINE, parent, name, view); }
    } removed{objects, id, otherHalf};
    const auto monitor = start();

    ASSERT_EQ(RegistryKey::create(HKEY_LOCAL_MACHINE, objects + "\\" + id, KEY_SET_VALUE, otherHalf)
                  .writeText("", "Planted helper"),
              ERROR_SUCCESS);
    const std::string what =
        "Key \"" + id + "\" in HKEY_LOCAL_MACHINE\\" + objects + std::string(registryViewMark(otherHalf)) + " added";
    const HWND question = waitForQuestion(what);
    ASSERT_NE(question, nullptr) << "no question about " << what;
    EXPECT_EQ(questionPart(question, "memoWhat"), what);
    answerQuestion(question, false);
    const DWORD start = GetTickCount();
    while (planted(otherHalf) && GetTickCount() - start < 10'000)
        Sleep(50);
    EXPECT_FALSE(planted(otherHalf)) << "Deny left the helper object";
}

// Attack: a program whose Run entry the user allowed and remembered in one half writes
// the same entry into the other half, where other programs start it.
TEST_F(RealTimeMonitorHalvesTest, ARememberedDecisionOfOneHalfDoesNotAnswerTheOther) {
    if (!wow64)
        GTEST_SKIP() << "a 32-bit system has one half";
    const SavedValue inOtherHalf(HKEY_LOCAL_MACHINE, machineRunKey, toolValue, RegistryView::Bits64);
    const SavedValue inNativeHalf(HKEY_LOCAL_MACHINE, machineRunKey, toolValue, RegistryView::Native);
    inOtherHalf.remove();
    inNativeHalf.remove();
    const std::string added64 = machineEntry(toolValue, machineRunKey, RegistryView::Bits64) + " added";
    const std::string addedNative = machineEntry(toolValue, machineRunKey, RegistryView::Native) + " added";
    {
        const auto monitor = start();
        inOtherHalf.writeText("C:\\remembered.exe");
        HWND question = waitForQuestion(added64);
        ASSERT_NE(question, nullptr);
        answerQuestion(question, true, true);
        ASSERT_TRUE(monitor->waitForLine(added64, "Allowed"));

        inNativeHalf.writeText("C:\\remembered.exe");
        question = waitForQuestion(addedNative);
        ASSERT_NE(question, nullptr) << "the 64-bit half's remembered Allow answered the native half";
        answerQuestion(question, false, true);
        EXPECT_TRUE(waitForValue(inNativeHalf, std::nullopt));
        EXPECT_EQ(inOtherHalf.read(), textValue("C:\\remembered.exe")) << "the native half's Deny reached the 64-bit half";

        inOtherHalf.remove();
        question = waitForQuestion(machineEntry(toolValue, machineRunKey, RegistryView::Bits64) + " removed");
        ASSERT_NE(question, nullptr);
        answerQuestion(question, true);
        ASSERT_TRUE(monitor->waitForLine(machineEntry(toolValue, machineRunKey, RegistryView::Bits64) + " removed",
                                         "Allowed"));
    }
    // In a later run each half's remembered decision answers its own half.
    const auto monitor = start();
    inOtherHalf.writeText("C:\\remembered.exe");
    EXPECT_TRUE(monitor->waitForLine(added64, "Allowed (remembered)"));
    inNativeHalf.writeText("C:\\remembered.exe");
    EXPECT_TRUE(monitor->waitForLine(addedNative, "Denied (remembered)"));
    EXPECT_TRUE(waitForValue(inNativeHalf, std::nullopt));
    EXPECT_EQ(inOtherHalf.read(), textValue("C:\\remembered.exe"));
}

// In the 64-bit prefix Wine's notepad of the real system folder is a 64-bit process,
// named by its full path only; the database's process name catches it all the same.
TEST_F(RealTimeMonitorHalvesTest, AKnownBadProcessOfEitherHalfIsEnded) {
    folder.write("Varnholt.db", DatabaseCipher(DefaultDatabaseKeys)
                                    .encode(deflateBuffer("[Processes]\r\nNotepad.Threat,info,notepad.exe,\r\n")));
    const auto monitor = start();
    const testsupport::SystemNotepad notepad;
    EXPECT_TRUE(notepad.waitForExit(10'000)) << notepad.executable() << " kept running";
    EXPECT_TRUE(monitor->waitForLine("notepad.exe (Notepad.Threat)", "Ended"));
}
