#include "signatures/StoredDatabase.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <ostream>
#include <system_error>
#include <utility>

#include <zlib.h>

#include "components/Threads.h"
#include "signatures/DatabaseParser.h"

namespace {

// Stored bytes deciphered at a time: the inflater waits only for the first piece.
constexpr std::size_t DecipherStep = 256 * 1024;

// A block of whole lines for the calling thread.
struct TextBlock {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t inflated = 0; // stored bytes inflated so far
};

enum class Outcome { Pending, Complete, Damaged };

// The blocks from the inflater, then its outcome. The outcome is given without
// allocating, so that it still arrives when memory has run out.
class BlockQueue {
public:
    void push(TextBlock block) {
        const MutexLock lock(mutex_);
        blocks_.push_back(std::move(block));
        ready_.notifyOne();
    }

    void finish(Outcome outcome) {
        const MutexLock lock(mutex_);
        outcome_ = outcome;
        ready_.notifyOne();
    }

    // The next block; none when there is none within `wait` or the outcome is known
    // and every block has been taken, which `outcome` then tells.
    std::optional<TextBlock> popWithin(std::chrono::milliseconds wait, Outcome& outcome) {
        MutexLock lock(mutex_);
        const auto until = std::chrono::steady_clock::now() + wait;
        while (blocks_.empty() && outcome_ == Outcome::Pending) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= until)
                break;
            ready_.waitFor(lock, std::chrono::ceil<std::chrono::milliseconds>(until - now));
        }
        outcome = blocks_.empty() ? outcome_ : Outcome::Pending;
        if (blocks_.empty())
            return std::nullopt;
        TextBlock block = std::move(blocks_.front());
        blocks_.pop_front();
        return block;
    }

private:
    Mutex mutex_;
    Condition ready_;
    std::deque<TextBlock> blocks_;
    Outcome outcome_ = Outcome::Pending;
};

// Deciphers the stored bytes in place, piece by piece, ahead of the inflater.
class Decipherer {
public:
    Decipherer(std::string& stored, DatabaseKeys keys, const std::atomic<bool>& stop)
        : stored_(stored), decoder_(keys), stop_(stop) {}

    void run() {
        std::size_t done = 0;
        while (done < stored_.size() && !stop_) {
            const std::size_t count = std::min(DecipherStep, stored_.size() - done);
            decoder_.decodeInPlace(stored_.data() + done, count);
            done += count;
            const MutexLock lock(mutex_);
            done_ = done;
            more_.notifyAll();
        }
    }

    std::size_t deciphered() {
        const MutexLock lock(mutex_);
        return done_;
    }

    // The number of bytes deciphered once it exceeds `from`, or all are, or the load stops.
    std::size_t waitBeyond(std::size_t from) {
        MutexLock lock(mutex_);
        while (!(done_ > from || done_ == stored_.size() || stop_))
            more_.wait(lock);
        return done_;
    }

    // After the stop flag is set: the flag was set before the lock is taken here, so a
    // waiter either sees it or is waiting when this notifies.
    void wake() {
        const MutexLock lock(mutex_);
        more_.notifyAll();
    }

private:
    std::string& stored_;
    DatabaseDecoder decoder_;
    const std::atomic<bool>& stop_;
    Mutex mutex_;
    Condition more_;
    std::size_t done_ = 0;
};

struct InflateEnd {
    z_stream& stream;
    ~InflateEnd() { inflateEnd(&stream); }
};

// Inflates the deciphered bytes and cuts the text into blocks that end at a line end,
// each in memory of its own that never moves.
class TextInflater {
public:
    TextInflater(std::string& stored, Decipherer& decipherer, std::size_t blockSize, BlockQueue& queue,
                 const std::atomic<bool>& stop)
        : stored_(stored), decipherer_(decipherer), blockSize_(blockSize), queue_(queue), stop_(stop) {}

    void run() {
        bool complete = false;
        try {
            complete = inflate();
        } catch (const std::exception&) {
            // Text too large for memory is refused like damaged data.
        }
        queue_.finish(complete ? Outcome::Complete : Outcome::Damaged);
    }

private:
    bool inflate() {
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK)
            return false;
        const InflateEnd end{stream};
        startBlock(0);
        std::size_t available = 0; // deciphered bytes handed to zlib so far
        while (!stop_) {
            if (stream.avail_in == 0 && available < stored_.size()) {
                const std::size_t deciphered = decipherer_.waitBeyond(available);
                stream.next_in = reinterpret_cast<Bytef*>(stored_.data() + available);
                stream.avail_in = static_cast<uInt>(deciphered - available);
                available = deciphered;
            }
            stream.next_out = reinterpret_cast<Bytef*>(block_.get() + used_);
            stream.avail_out = static_cast<uInt>(capacity_ - used_);
            const int status = ::inflate(&stream, Z_NO_FLUSH);
            used_ = capacity_ - stream.avail_out;
            if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR)
                return false;
            if (status == Z_STREAM_END) {
                if (used_ > 0)
                    pushBlock(std::move(block_), used_, stream.total_in);
                return true;
            }
            if (status == Z_BUF_ERROR && stream.avail_in == 0 && available == stored_.size())
                return false; // truncated
            if (used_ == capacity_)
                cutBlock(stream.total_in);
        }
        return false;
    }

    void startBlock(std::size_t capacity) {
        capacity_ = std::max(capacity, blockSize_);
        block_ = std::make_unique_for_overwrite<char[]>(capacity_);
        used_ = 0;
    }

    // A full block goes out up to its last line end; the rest starts the next one. A
    // line longer than the block makes the block larger.
    void cutBlock(std::size_t inflated) {
        const std::size_t lastEnd = std::string_view(block_.get(), used_).rfind('\n');
        if (lastEnd == std::string_view::npos) {
            auto larger = std::make_unique_for_overwrite<char[]>(capacity_ * 2);
            std::memcpy(larger.get(), block_.get(), used_);
            block_ = std::move(larger);
            capacity_ *= 2;
            return;
        }
        const std::size_t lines = lastEnd + 1;
        const std::size_t rest = used_ - lines;
        std::unique_ptr<char[]> full = std::move(block_);
        startBlock(rest);
        std::memcpy(block_.get(), full.get() + lines, rest);
        used_ = rest;
        pushBlock(std::move(full), lines, inflated);
    }

    void pushBlock(std::unique_ptr<char[]> block, std::size_t size, std::size_t inflated) {
        queue_.push(TextBlock{std::move(block), size, inflated});
    }

    std::string& stored_;
    Decipherer& decipherer_;
    const std::size_t blockSize_;
    BlockQueue& queue_;
    const std::atomic<bool>& stop_;
    std::unique_ptr<char[]> block_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// The two worker threads, stopped and waited for on every way out of the load.
class Workers {
public:
    // Throws when a thread cannot be started; the first one never outlives that.
    Workers(std::string& stored, DatabaseKeys keys, std::size_t blockSize, BlockQueue& queue)
        : decipherer_(stored, keys, stop_), inflater_(stored, decipherer_, blockSize, queue, stop_) {
        if (!decipherThread_.start([this] { decipherer_.run(); }))
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        if (!inflateThread_.start([this] { inflater_.run(); })) {
            stop_ = true;
            decipherThread_.join();
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
    }
    ~Workers() {
        stop_ = true;
        decipherer_.wake();
        inflateThread_.join();
        decipherThread_.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    std::size_t deciphered() { return decipherer_.deciphered(); }

private:
    std::atomic<bool> stop_{false};
    Decipherer decipherer_;
    TextInflater inflater_;
    Thread decipherThread_;
    Thread inflateThread_;
};

// The calling thread's part: hands the deciphered bytes and the blocks to the steps
// and reads the records of each block.
std::optional<SignatureArrays> readBlocks(const std::string& stored, Workers& workers, BlockQueue& queue,
                                          const StoredDatabaseSteps& steps) {
    DatabaseTextParser parser;
    std::size_t handedOn = 0; // deciphered bytes given to the step
    std::size_t inflated = 0;
    for (;;) {
        // The deciphered bytes are read here, behind the decipherer, which never
        // touches them again.
        const std::size_t deciphered = workers.deciphered();
        if (deciphered > handedOn && steps.deciphered &&
            !steps.deciphered(std::string_view(stored).substr(handedOn, deciphered - handedOn)))
            return std::nullopt;
        handedOn = deciphered;
        Outcome outcome = Outcome::Pending;
        if (std::optional<TextBlock> block = queue.popWithin(std::chrono::milliseconds(20), outcome)) {
            if (steps.inflated && !steps.inflated(std::string_view(block->bytes.get(), block->size)))
                return std::nullopt;
            parser.add(std::move(block->bytes), block->size);
            inflated = block->inflated;
        } else if (outcome == Outcome::Damaged) {
            return std::nullopt;
        } else if (outcome == Outcome::Complete && handedOn == stored.size()) {
            return parser.finish();
        }
        if (steps.progress)
            steps.progress(inflated, stored.size());
    }
}

} // namespace

std::function<bool(std::string_view)> appendingTo(std::ostream& out) {
    return [&out](std::string_view bytes) {
        return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    };
}

std::optional<SignatureArrays> readStoredDatabase(std::string stored, DatabaseKeys keys,
                                                  const StoredDatabaseSteps& steps, std::size_t blockSize) {
    BlockQueue queue;
    Workers workers(stored, keys, blockSize, queue);
    try {
        return readBlocks(stored, workers, queue, steps);
    } catch (const std::bad_alloc&) {
        // Records too many for memory are refused like damaged data, as the inflater
        // refuses text too large.
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}
