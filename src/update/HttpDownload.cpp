#include "update/HttpDownload.h"

#include "components/WinHandle.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <atomic>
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
    bool write(const char* data, std::size_t size) {
        DWORD written = 0;
        return WriteFile(handle_, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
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

// One request, received by a thread of its own and handed over block by block. The
// caller may stop waiting at any time; the thread then ends after its current call to
// the system and frees what both shared, since it lives on the heap and the last of
// the two to let go deletes it.
class Transfer {
public:
    enum class Event { Block, End, Failed };

    Transfer(const std::string& url, const DownloadLimits& limits)
        : url_(url), limits_(limits), ready_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
          taken_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // False when the thread cannot start; the transfer is then the caller's alone.
    bool start() {
        if (!ready_ || !taken_)
            return false;
        references_ = 2;
        HANDLE thread = CreateThread(nullptr, 0, &Transfer::run, this, 0, nullptr);
        if (!thread) {
            references_ = 1;
            return false;
        }
        CloseHandle(thread);
        return true;
    }

    // Set when the thread has posted an event; what it posted stays put until take().
    HANDLE ready() const { return ready_.get(); }
    Event event() const { return event_; }
    const char* data() const { return block_; }
    DWORD size() const { return size_; }
    std::uint64_t total() const { return total_; }
    // The block has been used: the thread goes on with the next one.
    void take() { SetEvent(taken_.get()); }

    // The caller lets go, whether the thread has finished or not.
    void abandon() {
        abandoned_ = true;
        SetEvent(taken_.get());
        release();
    }

private:
    static DWORD WINAPI run(void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        transfer->receive();
        transfer->release();
        return 0;
    }

    void release() {
        if (--references_ == 0)
            delete this;
    }

    void post(Event event, DWORD size = 0) {
        event_ = event;
        size_ = size;
        SetEvent(ready_.get());
    }

    void receive() {
        InternetHandle session(InternetOpenA("Varnholt", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
        if (!session.get())
            return post(Event::Failed);
        // The system's own time-outs only end a request that the caller has given up
        // sooner than it would otherwise end.
        DWORD timeout = std::max<DWORD>(1, std::min(limits_.wholeMilliseconds, limits_.silenceMilliseconds));
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
            InternetSetOptionA(session.get(), option, &timeout, sizeof timeout);
        const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                            INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES;
        InternetHandle request(InternetOpenUrlA(session.get(), url_.c_str(), nullptr, 0, flags, 0));
        if (abandoned_)
            return;
        if (!request.get() || queryNumber(request.get(), HTTP_QUERY_STATUS_CODE) != HTTP_STATUS_OK)
            return post(Event::Failed);
        total_ = queryNumber(request.get(), HTTP_QUERY_CONTENT_LENGTH);
        if (total_ > limits_.maximumBytes)
            return post(Event::Failed);
        for (;;) {
            // A read of a whole block would wait until the block is full; asking first
            // returns as soon as any byte has come, so a trickle counts as bytes.
            DWORD available = 0;
            if (!InternetQueryDataAvailable(request.get(), &available, 0, 0))
                return post(Event::Failed);
            DWORD read = 0;
            const DWORD wanted = available == 0 ? sizeof block_ : std::min<DWORD>(available, sizeof block_);
            if (!InternetReadFile(request.get(), block_, wanted, &read))
                return post(Event::Failed);
            if (read == 0)
                return post(Event::End);
            post(Event::Block, read);
            WaitForSingleObject(taken_.get(), INFINITE);
            if (abandoned_)
                return;
        }
    }

    const std::string url_;
    const DownloadLimits limits_;
    const UniqueHandle ready_;
    const UniqueHandle taken_;
    std::atomic<int> references_{1};
    std::atomic<bool> abandoned_{false};
    // Written by the thread before it sets `ready_`, read by the caller after.
    Event event_ = Event::Failed;
    DWORD size_ = 0;
    std::uint64_t total_ = 0;
    char block_[65536];
};

// How often a caller with a progress handler hears of the download: often enough for a
// live window, seldom enough that repainting costs nothing next to the transfer.
constexpr DWORD progressMilliseconds = 100;

DWORD millisecondsLeft(DWORD since, unsigned long limit, DWORD now) {
    const DWORD passed = now - since; // GetTickCount wraps; the difference does not
    return passed >= limit ? 0 : static_cast<DWORD>(limit - passed);
}

bool receive(const std::string& url, const DownloadLimits& limits, const DownloadSink& sink,
             const DownloadProgress& progress) {
    if (limits.wholeMilliseconds == 0 || limits.silenceMilliseconds == 0)
        return false; // no time left: not even a connect
    auto* transfer = new Transfer(url, limits);
    struct Abandon {
        Transfer* transfer;
        ~Abandon() { transfer->abandon(); }
    } abandon{transfer};
    if (!transfer->start())
        return false;

    const DWORD started = GetTickCount();
    DWORD lastBlock = started;
    DWORD lastProgress = started;
    std::uint64_t received = 0;
    std::uint64_t total = 0;
    std::uint64_t reported = 0;
    const auto report = [&] {
        lastProgress = GetTickCount();
        reported = received;
        progress(received, total);
    };
    for (;;) {
        const DWORD now = GetTickCount();
        const DWORD left = std::min(millisecondsLeft(started, limits.wholeMilliseconds, now),
                                    millisecondsLeft(lastBlock, limits.silenceMilliseconds, now));
        if (left == 0)
            return false;
        const DWORD waited =
            WaitForSingleObject(transfer->ready(), progress ? std::min(left, progressMilliseconds) : left);
        if (waited == WAIT_TIMEOUT) {
            if (progress)
                report();
            continue;
        }
        if (waited != WAIT_OBJECT_0)
            return false;
        total = transfer->total();
        switch (transfer->event()) {
        case Transfer::Event::End:
            if (total != 0 && received != total)
                return false;
            if (progress && reported != received)
                report();
            return true;
        case Transfer::Event::Failed:
            return false;
        case Transfer::Event::Block:
            break;
        }
        const DWORD size = transfer->size();
        if (size > limits.maximumBytes - received || !sink(transfer->data(), size))
            return false;
        received += size;
        lastBlock = GetTickCount();
        transfer->take();
        if (progress && lastBlock - lastProgress >= progressMilliseconds)
            report();
    }
}

} // namespace

bool Download(const std::string& url, const DownloadLimits& limits, const DownloadSink& sink,
              const DownloadProgress& progress) {
    try {
        return receive(url, limits, sink, progress);
    } catch (...) {
        return false;
    }
}

bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                    const DownloadProgress& progress) {
    try {
        OutputFile file(path);
        if (!file.isOpen())
            return false;
        const auto toFile = [&](const char* data, std::size_t size) { return file.write(data, size); };
        return Download(url, limits, toFile, progress) && file.commit();
    } catch (...) {
        return false;
    }
}

std::optional<std::string> HttpGet(const std::string& url, const DownloadLimits& limits,
                                   const DownloadProgress& progress) {
    try {
        std::string body;
        const auto toText = [&](const char* data, std::size_t size) {
            body.append(data, size);
            return true;
        };
        if (!Download(url, limits, toText, progress))
            return std::nullopt;
        return body;
    } catch (...) {
        return std::nullopt;
    }
}

DownloadBudget::DownloadBudget(unsigned long milliseconds) : started_(GetTickCount()), milliseconds_(milliseconds) {}

DownloadLimits DownloadBudget::limits(std::uint64_t maximumBytes) const {
    const DWORD left = millisecondsLeft(started_, milliseconds_, GetTickCount());
    return {maximumBytes, left, left};
}
