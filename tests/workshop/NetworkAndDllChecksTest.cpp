// Name resolution, protocols and the early-loaded DLLs.
#include "SystemChecksFixture.h"

namespace {

using enum RegistryRoot;

class NetworkAndDllChecks : public SystemChecksTest {};

TEST_F(NetworkAndDllChecks, NameResolutionValuesThatArePresent) {
    const auto& machine = sandbox.localMachine();
    const std::string services = "SYSTEM\\CurrentControlSet\\Services";
    machine.setString("Domain", "evil.example", services + "\\VXD\\MSTCP");
    machine.setString("NameServer", "", services + "\\VXD\\MSTCP");
    machine.setString("NameServer", "10.6.6.6", services + "\\Tcpip\\Parameters");  // not a checked value here
    machine.setString("SearchList", "evil.example", services + "\\Tcpip\\Parameters");
    machine.setString("NameServer", "10.6.6.6 10.6.6.7", services + "\\Tcpip\\Parameters\\Interfaces\\{NIC1}");
    machine.setString("DomainName", "corp.example", services + "\\Tcpip\\Parameters\\Interfaces\\{NIC2}");
    machine.setString("NameServer", "10.0.0.1", services + "\\Tcpip\\Parameters\\Interfaces\\{NIC2}");
    machine.setString("DomainName", "dial.example", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Telephony");

    checkNameResolution(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "HKLM\\...\\MSTCP, Domain = evil.example",
                           "HKLM\\...Tcpip\\Parameters, SearchList = evil.example",
                           "HKLM\\SYSTEM\\CCS\\...\\Interfaces\\{NIC1}, NameServer = 10.6.6.6 10.6.6.7",
                           "HKLM\\SYSTEM\\CCS\\...\\Interfaces\\{NIC2}, DomainName = corp.example",
                           "HKLM\\SYSTEM\\CCS\\...\\Interfaces\\{NIC2}, NameServer = 10.0.0.1",
                           "HKLM\\...\\Telephony, DomainName = dial.example"}));
    const auto why = Explanation::NameResolution;
    EXPECT_EQ(registryFinding(0),
              registryFindingOf(LocalMachine, services + "\\VXD", "MSTCP", "Domain", "", true, why));
    EXPECT_EQ(registryFinding(1),
              registryFindingOf(LocalMachine, services + "\\Tcpip", "Parameters", "SearchList", "", true, why));
    EXPECT_EQ(registryFinding(2), registryFindingOf(LocalMachine, services + "\\Tcpip\\Parameters\\Interfaces",
                                                    "{NIC1}", "NameServer", "", true, why));
    EXPECT_EQ(registryFinding(5), registryFindingOf(LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                                    "Telephony", "DomainName", "", true, why));
}

TEST_F(NetworkAndDllChecks, ProtocolHandlersAndFiltersBeyondTheStockOnes) {
    const auto& machine = sandbox.localMachine();
    const std::string protocols = "Software\\Classes\\Protocols";
    machine.setString("CLSID", "{79eac9e2-baf9-11ce-8c82-00aa004ba90b}", protocols + "\\Handler\\HTTP");
    machine.setString("CLSID", "{E}", protocols + "\\Handler\\search-hook");
    machine.setString("", "C:\\hooks\\hook.dll", "Software\\Classes\\CLSID\\{E}\\InprocServer32");
    machine.setString("", "", protocols + "\\Handler\\bare");
    machine.setString("CLSID", "{F}", protocols + "\\Filter\\Gzip");
    machine.setString("CLSID", "{F}", protocols + "\\Filter\\text/html");

    checkProtocolHandlers(scan);
    checkProtocolFilters(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{"Protocol handler: bare - (no CLSID) - (no file)",
                                                 "Protocol handler: search-hook - {E} - C:\\hooks\\hook.dll",
                                                 "Protocol filter: text/html - {F} - (no file)"}));
    EXPECT_EQ(registryFinding(1), registryFindingOf(LocalMachine, protocols + "\\Handler", "search-hook", "", "",
                                                    false, Explanation::Protocols));
    EXPECT_EQ(registryFinding(2), registryFindingOf(LocalMachine, protocols + "\\Filter", "text/html", "", "",
                                                    false, Explanation::Protocols));
}

TEST_F(NetworkAndDllChecks, AppInitDllsArePresentOrNot) {
    const std::string windows = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    sandbox.localMachine().setString("AppInit_DLLs", "", windows);
    checkAppInitDlls(scan);
    EXPECT_TRUE(lines.empty());
    sandbox.localMachine().setString("AppInit_DLLs", "C:\\hooks\\early.dll", windows);
    checkAppInitDlls(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{"AppInit_DLLs: C:\\hooks\\early.dll"}));
    EXPECT_EQ(registryFinding(0), registryFindingOf(LocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion",
                                                    "Windows", "AppInit_DLLs", "", true,
                                                    Explanation::EarlyLoadedDlls));
}

TEST_F(NetworkAndDllChecks, WinlogonNotifyPackagesOtherThanTheStockOnes) {
    const std::string notify = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Notify";
    const std::string dll = sandbox.folder().write("logon hook.dll", "x");
    const auto& machine = sandbox.localMachine();
    machine.setString("DLLName", "wlnotify.dll", notify + "\\SENSLOGN");
    machine.setString("DLLName", dll, notify + "\\LogonHook");
    machine.setString("DLLName", "C:\\gone\\gone.dll", notify + "\\Missing");
    machine.setDword("Asynchronous", 0, notify + "\\NoDll");

    checkWinlogonNotify(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{"Winlogon Notify: LogonHook - " + dll + " ",
                                                 "Winlogon Notify: Missing - C:\\gone\\gone.dll (file missing)",
                                                 "Winlogon Notify: NoDll - (no file) (file missing)"}));
    EXPECT_EQ(registryFinding(0),
              registryFindingOf(LocalMachine, notify, "LogonHook", "", "", false, Explanation::EarlyLoadedDlls));
}

TEST_F(NetworkAndDllChecks, ShellServiceObjectsAndSharedTaskSchedulerEntries) {
    const auto& machine = sandbox.localMachine();
    machine.setString("PostBootReminder", "{7849596a-48ea-486e-8937-a2a3009f31a9}",
                      "Software\\Microsoft\\Windows\\CurrentVersion\\ShellServiceObjectDelayLoad");
    machine.setString("", "C:\\WINDOWS\\system32\\shell32.dll",
                      "SOFTWARE\\Classes\\CLSID\\{7849596a-48ea-486e-8937-a2a3009f31a9}\\InprocServer32");
    machine.setString("{438755C2-A8BA-11D1-B96B-00A0C90312E1}", "Browseui preloader",
                      "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\SharedTaskScheduler");

    checkShellServiceObjects(scan);
    checkSharedTaskScheduler(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "ShellServiceObjectDelayLoad: PostBootReminder - {7849596a-48ea-486e-8937-a2a3009f31a9} - "
                           "C:\\WINDOWS\\system32\\shell32.dll",
                           "SharedTaskScheduler: Browseui preloader - {438755C2-A8BA-11D1-B96B-00A0C90312E1} - "
                           "(no file)"}));
    EXPECT_EQ(registryFinding(0),
              registryFindingOf(LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                                "ShellServiceObjectDelayLoad", "PostBootReminder", "", false,
                                Explanation::ShellServiceObjects));
    EXPECT_EQ(registryFinding(1),
              registryFindingOf(LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer",
                                "SharedTaskScheduler", "{438755C2-A8BA-11D1-B96B-00A0C90312E1}", "", false,
                                Explanation::SharedTaskScheduler));
}

} // namespace
