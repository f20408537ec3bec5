/*
 * Inflates zlib data either from stream to stream in fixed-size blocks or from one buffer into a
 * string, and deflates a buffer in a single call. Both inflating loops run until zlib reports the
 * end of the stream, and bytes after that end are ignored. Failures that zlib or the streams
 * report are thrown as ZlibError.
 */
#include "signatures/ZlibStream.h"

#include <istream>
#include <algorithm>
#include <ostream>
#include <vector>

#include <zlib.h>

namespace {

// Releases zlib's state on every way out, thrown errors included. It is created after inflateInit
// has succeeded.
struct InflateGuard {
    z_stream& stream;
    ~InflateGuard() { inflateEnd(&stream); }
};

} // namespace

void inflateStream(std::istream& in, std::ostream& out, const std::function<void()>& afterBlock) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw ZlibError("zlib could not start");
    InflateGuard guard{stream};

    std::vector<unsigned char> input(ZlibBlockSize);
    std::vector<unsigned char> output(ZlibBlockSize);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        in.read(reinterpret_cast<char*>(input.data()), static_cast<std::streamsize>(input.size()));
        if (in.bad())
            throw ZlibError("read failed");
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(in.gcount());
        // The end of the stream has not been reached at this point, so running out of input means
        // it was cut off. Empty input ends here too.
        if (stream.avail_in == 0)
            throw ZlibError("truncated stream");
        // A full output buffer may mean that zlib holds more output, so it is called again before
        // new input is read.
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            status = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR is not fatal here: if the previous call filled the buffer exactly, this
            // one may have nothing left to do, and the outer loop goes on to read more.
            if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR)
                throw ZlibError("damaged stream");
            const std::size_t produced = output.size() - stream.avail_out;
            out.write(reinterpret_cast<const char*>(output.data()), static_cast<std::streamsize>(produced));
            if (!out)
                throw ZlibError("write failed");
            if (afterBlock)
                afterBlock();
        } while (stream.avail_out == 0 && status != Z_STREAM_END);
    }
}

std::string inflateBuffer(std::string_view compressed) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw ZlibError("zlib could not start");
    InflateGuard guard{stream};
    // Inflated piece by piece and appended: the text grows without being zero-filled
    // first, and touches only the memory it needs.
    std::string plain;
    plain.reserve(compressed.size() * 3);
    std::vector<char> piece(ZlibBlockSize);
    std::size_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // zlib counts in 32-bit quantities; feed at most a gigabyte at a time.
        const std::size_t inputLeft = std::min<std::size_t>(compressed.size() - consumed, 1u << 30);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + consumed));
        stream.avail_in = static_cast<uInt>(inputLeft);
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // avail_in now holds what zlib left unread: with 100 bytes offered and 30 left, consumed
        // grows by 70 and the next round starts there.
        consumed += inputLeft - stream.avail_in;
        plain.append(piece.data(), piece.size() - stream.avail_out);
        if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR)
            throw ZlibError("damaged stream");
        // No progress with all input used up means the end of the stream is missing.
        if (status == Z_BUF_ERROR && consumed == compressed.size())
            throw ZlibError("truncated stream");
    }
    return plain;
}

std::string deflateBuffer(std::string_view plain) {
    // compressBound gives the worst-case length. compress2 takes size as the room available and
    // overwrites it with the length used, to which the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string packed(size, '\0');
    const int status = compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                                 reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
                                 Z_BEST_COMPRESSION);
    if (status != Z_OK)
        throw ZlibError("compression failed");
    packed.resize(size);
    return packed;
}
