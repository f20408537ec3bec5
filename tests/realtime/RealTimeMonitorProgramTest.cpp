// The built "RealTimeMonitor.exe" watched from outside: this test program changes the
// protected settings and starts processes as another program would, and answers the
// monitor's questions through the names of their controls.
#include "RealTimeDriver.h"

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
