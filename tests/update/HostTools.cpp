#include "update/HostTools.h"

#include <windows.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

} // namespace

std::string unixPath(const std::filesystem::path& path) {
    using Converter = char*(CDECL*)(LPCWSTR);
    static const auto convert = reinterpret_cast<Converter>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        throw std::runtime_error("host programs need Wine");
    char* converted = convert(path.wstring().c_str());
    if (!converted)
        throw std::runtime_error("no host path for " + path.string());
    std::string text = converted;
    HeapFree(GetProcessHeap(), 0, converted);
    return text;
}

void runHostCommand(const std::string& shellCommand) {
    // The handle of a host process says nothing about it: the script leaves its exit
    // status in a file as it ends.
    const TempFolder control;
    const auto done = control.path() / "done";
    const std::string log = unixPath(control.path() / "log");
    const std::string script = control.write(
        "run.sh", "( " + shellCommand + " ) >" + quoted(log) + " 2>&1 </dev/null\n" + "echo $? >" +
                      quoted(unixPath(done)) + ".tmp && mv " + quoted(unixPath(done)) + ".tmp " +
                      quoted(unixPath(done)) + "\n");
    std::string commandLine = "\\\\?\\unix\\bin\\sh \"" + unixPath(script) + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        throw std::runtime_error("the host shell could not be started");
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(done)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the host command did not end: " + shellCommand);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (readFile(done) != "0\n")
        throw std::runtime_error("the host command failed: " + shellCommand + "\n" +
                                 readFile(control.path() / "log"));
}

TestPublisher::TestPublisher() {
    const std::string folder = unixPath(keys_.path());
    runHostCommand("cd " + quoted(folder) +
                   " && openssl genpkey -quiet -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out private.pem"
                   " && openssl pkey -in private.pem -pubout -outform DER | base64 -w0 > public.txt");
}

std::string TestPublisher::publicKey() const { return readFile(keys_.path() / "public.txt"); }

void TestPublisher::publish(const std::filesystem::path& site, const std::filesystem::path& database,
                            const std::filesystem::path& installer, int version, int serial) const {
    std::string command = quoted(VARNHOLT_SOURCE_DIR "/scripts/publish") + " --key " +
                          quoted(unixPath(keys_.path() / "private.pem")) + " --version " + std::to_string(version) +
                          " --serial " + std::to_string(serial) + " --database " + quoted(unixPath(database));
    if (!installer.empty())
        command += " --installer " + quoted(unixPath(installer));
    runHostCommand(command + " " + quoted(unixPath(site)));
}

} // namespace testsupport
