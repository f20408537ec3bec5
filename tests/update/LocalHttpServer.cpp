#include <winsock2.h>

#include "update/LocalHttpServer.h"

#include "update/HostTools.h"

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

const char* const serverScript = R"(import http.server, os, sys, time
root, port_file, stop_file, answer, hostile_below = sys.argv[1:6]
# Away from the test's output pipes, which would otherwise stay open while it runs.
quiet = os.open(os.devnull, os.O_RDWR)
for fd in (0, 1, 2):
    os.dup2(quiet, fd)

def stopped():
    return os.path.exists(stop_file)

def wait(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end and not stopped():
        time.sleep(0.05)

class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)
    def log_message(self, *args):
        pass
    def do_GET(self):
        if answer == "files" or not self.path.startswith(hostile_below):
            return super().do_GET()
        try:
            if answer == "trickle":
                for byte in b"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n999\r\n":
                    if stopped():
                        return
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
                    wait(5)
            elif answer == "silent":
                self.wfile.write(b"HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n0123456789")
                self.wfile.flush()
                wait(120)
            else:
                length = b"Content-Length: 4000000000\r\n" if answer == "overlong" else b""
                self.wfile.write(b"HTTP/1.0 200 OK\r\n" + length + b"\r\n")
                block = bytes(65536)
                while not stopped():
                    self.wfile.write(block)
        except OSError:
            pass  # the client has gone

server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
server.timeout = 0.1
with open(port_file + ".tmp", "w") as out:
    out.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
deadline = time.monotonic() + 300
while time.monotonic() < deadline and not stopped():
    server.handle_request()
server.server_close()
os.remove(port_file)
)";

const char* answerName(LocalHttpServer::Answer answer) {
    switch (answer) {
    case LocalHttpServer::Answer::Files:
        return "files";
    case LocalHttpServer::Answer::Trickle:
        return "trickle";
    case LocalHttpServer::Answer::SilentAfterTenBytes:
        return "silent";
    case LocalHttpServer::Answer::EndlessBody:
        return "endless";
    case LocalHttpServer::Answer::OverlongBody:
        return "overlong";
    }
    return "files";
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

LocalHttpServer::LocalHttpServer(const std::filesystem::path& root, Answer answer, const std::string& hostileBelow) {
    const std::string script = control_.write("server.py", serverScript);
    const auto portFile = control_.path() / "port";
    const auto stopFile = control_.path() / "stop";
    std::string commandLine = "\\\\?\\unix\\usr\\bin\\python3 " + quoted(unixPath(script)) + " " +
                              quoted(unixPath(root)) + " " + quoted(unixPath(portFile)) + " " +
                              quoted(unixPath(stopFile)) + " " + answerName(answer) + " " + quoted(hostileBelow);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        throw std::runtime_error("python3 could not be started");
    CloseHandle(started.hThread);
    process_ = started.hProcess;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(portFile)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the HTTP test server did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    address_ = "http://127.0.0.1:" + readFile(portFile);
}

LocalHttpServer::~LocalHttpServer() {
    // The process handle of a host program says nothing about it: the server removes
    // its port file as it ends, and its folder must stay until then.
    control_.write("stop", "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::exists(control_.path() / "port") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CloseHandle(process_);
}

std::string refusingAddress() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof local;
    bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof local);
    getsockname(probe, reinterpret_cast<sockaddr*>(&local), &size);
    closesocket(probe);
    WSACleanup();
    return "http://127.0.0.1:" + std::to_string(ntohs(local.sin_port));
}

} // namespace testsupport
