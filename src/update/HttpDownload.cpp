#include "update/HttpDownload.h"

#include <windows.h>
#include <wininet.h>

#include <utility>

namespace {

class InternetHandle {
public:
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    ~InternetHandle() {
        if (handle_)
            InternetCloseHandle(handle_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;

    HINTERNET get() const { return handle_; }

private:
    HINTERNET handle_;
};

class OutputFile {
public:
    explicit OutputFile(const std::string& path)
        : path_(path),
          handle_(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    // Unless committed, the file is removed again: a broken download leaves nothing.
    ~OutputFile() {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        if (!committed_)
            DeleteFileA(path_.c_str());
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool write(const char* data, DWORD size) {
        DWORD written = 0;
        return WriteFile(handle_, data, size, &written, nullptr) && written == size;
    }
    bool commit() {
        committed_ = CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
        return committed_;
    }

private:
    std::string path_;
    HANDLE handle_;
    bool committed_ = false;
};

DWORD queryNumber(HINTERNET request, DWORD info) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!HttpQueryInfoA(request, info | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr))
        return 0;
    return value;
}

// Opens the URL and hands each received block to `sink`; true when the server answered
// 200 and the whole body arrived.
template <class Sink>
bool fetch(const std::string& url, Sink&& sink, const DownloadProgress& progress) {
    InternetHandle session(InternetOpenA("Varnholt", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session.get())
        return false;
    DWORD timeout = httpTimeoutMilliseconds;
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
        InternetSetOptionA(session.get(), option, &timeout, sizeof timeout);
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                        INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES;
    InternetHandle request(InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0, flags, 0));
    if (!request.get() || queryNumber(request.get(), HTTP_QUERY_STATUS_CODE) != HTTP_STATUS_OK)
        return false;

    const std::uint64_t total = queryNumber(request.get(), HTTP_QUERY_CONTENT_LENGTH);
    std::uint64_t received = 0;
    char block[16384];
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(request.get(), block, sizeof block, &read))
            return false;
        if (read == 0)
            break;
        if (!sink(block, read))
            return false;
        received += read;
        if (progress)
            progress(received, total);
    }
    return total == 0 || received == total;
}

} // namespace

bool DownloadToFile(const std::string& url, const std::string& path, const DownloadProgress& progress) {
    try {
        OutputFile file(path);
        if (!file.isOpen())
            return false;
        const auto toFile = [&](const char* data, DWORD size) { return file.write(data, size); };
        return fetch(url, toFile, progress) && file.commit();
    } catch (...) {
        return false;
    }
}

std::optional<std::string> HttpGet(const std::string& url) {
    std::string body;
    const auto toText = [&](const char* data, DWORD size) {
        body.append(data, size);
        return true;
    };
    if (!fetch(url, toText, {}))
        return std::nullopt;
    return body;
}
