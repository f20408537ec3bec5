#include "signatures/ZlibStream.h"

#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include <zlib.h>

namespace {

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
        if (stream.avail_in == 0)
            throw ZlibError("truncated stream");
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            status = inflate(&stream, Z_NO_FLUSH);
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
    std::istringstream in{std::string(compressed)};
    std::ostringstream out;
    inflateStream(in, out);
    return std::move(out).str();
}

std::string deflateBuffer(std::string_view plain) {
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
