#include "gz/inflate_chunk.h"

#include "common/messages.h"
#include "io/console_writer.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The release this tool was built against; zlib accepts any version string
// whose first character matches its own.
constexpr const char* kZlibVersion = "1.2.5";

// What is to be printed once the stream has been ended: its failure, if it
// failed, and whether zlib's count of the bytes it read comes first.
struct InflateEnd {
  std::string_view failure;  // empty when the chunk was handled
  bool print_total_in = false;
  bool in_output = false;  // the output refused the bytes
};

InflateEnd failed(std::string_view failure) { return {failure, false, false}; }

InflateEnd inflate_pieces(z_stream& stream, DecodedOutput& output, std::uint32_t length,
                          const ByteBuffer& data) {
  // zlib's own count of output is 32-bit on some builds (uLong on Windows):
  // a chunk that decodes a multiple of 4 GiB would read as one that
  // decoded nothing.
  std::uint64_t produced = 0;
  std::uint32_t consumed = 0;
  for (;;) {
    // zlib reads the piece where it lies: a copy of it would change nothing
    // that zlib sees.
    const std::uint32_t piece = std::min(length - consumed, kInflateBufferSize);
    stream.next_in = reinterpret_cast<Bytef*>(data.get() + consumed);
    stream.avail_in = piece;
    consumed += piece;
    advance_meter(piece);

    int result = Z_OK;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(output.room());
      stream.avail_out = kInflateBufferSize;
      result = inflate(&stream, Z_NO_FLUSH);
      produced += kInflateBufferSize - stream.avail_out;
      switch (result) {
        case Z_NEED_DICT:
          return failed(message::kZlibNeedDictionary);
        case Z_DATA_ERROR:
          // A stream that fails before its first byte is passed over.
          return {produced == 0 ? std::string_view() : message::kZlibDataError, true, false};
        case Z_MEM_ERROR:
          return failed(message::kZlibMemoryError);
        case Z_STREAM_ERROR:
          return failed(message::kZlibStreamError);
        default:
          if (!output.keep(kInflateBufferSize - stream.avail_out)) {
            return {message::kZlibWriteError, false, true};
          }
      }
      // A call that filled its room may hold back more output, even at the
      // stream's end: drain it before anything else.
    } while (stream.avail_out == 0);

    // Bytes after the stream's end are ignored; a stream cut short inside its
    // chunk keeps what it decoded.
    if (result == Z_STREAM_END || consumed == length) return {};
  }
}

// zlib's words for its failure: its message where it left one, its
// result's name otherwise.
std::string zlib_words(const z_stream& stream, std::string_view failure) {
  if (failure == message::kZlibNeedDictionary) return std::string(message::kAsksForDictionary);
  if (stream.msg != nullptr) return stream.msg;
  return failure == message::kZlibMemoryError ? std::string(message::kNotEnoughMemory)
                                              : std::string(failure);
}

}  // namespace

bool inflate_chunk(DecodedOutput& output, std::uint32_t length, const ByteBuffer& data,
                   InflateFailure* failure) {
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);  // zlib's default allocator
  InflateEnd end;
  if (inflateInit2_(&stream, 0, kZlibVersion, static_cast<int>(sizeof(z_stream))) != Z_OK) {
    end = failed(message::kZlibInitialization);
    if (failure != nullptr) failure->reason = zlib_words(stream, end.failure);
  } else {
    if (length > 0) end = inflate_pieces(stream, output, length, data);
    const uLong total_in = stream.total_in;
    // zlib's message lives in the stream until it is ended.
    if (!end.failure.empty() && failure != nullptr) {
      failure->in_output = end.in_output;
      failure->reason = zlib_words(stream, end.failure);
    }
    inflateEnd(&stream);
    if (end.print_total_in) write_line(fmt::format(FMT_STRING(message::kTotalIn), total_in));
  }
  if (end.failure.empty()) return true;
  // The decoder's own line follows, and the cause after both.
  write_line(end.failure);
  return false;
}
