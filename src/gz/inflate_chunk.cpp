#include "gz/inflate_chunk.h"

#include "common/console.h"
#include "common/messages.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The release this tool was built against; zlib accepts any version string
// whose first character matches its own.
constexpr const char* kZlibVersion = "1.2.5";

// Ends the inflater exactly once, early where a failure is reported, or when
// the call returns.
class InflateSession {
 public:
  explicit InflateSession(z_stream& stream) : stream_(stream) {}
  ~InflateSession() { end(); }
  InflateSession(const InflateSession&) = delete;
  InflateSession& operator=(const InflateSession&) = delete;

  void end() {
    if (open_) inflateEnd(&stream_);
    open_ = false;
  }

 private:
  z_stream& stream_;
  bool open_ = true;
};

}  // namespace

bool inflate_chunk(DecodedOutput& output, std::uint32_t length, const ByteBuffer& data) {
  if (!output.ready()) return report_failure(message::kChunkMemory);

  z_stream stream;
  std::memset(&stream, 0, sizeof stream);  // zlib's default allocator
  if (inflateInit2_(&stream, 0, kZlibVersion, static_cast<int>(sizeof(z_stream))) != Z_OK) {
    return report_failure(message::kZlibInitialization);
  }
  InflateSession session(stream);
  if (length == 0) return true;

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

    int result = Z_OK;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(output.room());
      stream.avail_out = kInflateBufferSize;
      result = inflate(&stream, Z_NO_FLUSH);
      produced += kInflateBufferSize - stream.avail_out;
      switch (result) {
        case Z_NEED_DICT:
          session.end();
          return report_failure(message::kZlibNeedDictionary);
        case Z_DATA_ERROR: {
          write_line(std::string(message::kTotalIn) + std::to_string(stream.total_in));
          session.end();
          // A stream that fails before its first byte is passed over.
          return produced == 0 ? true : report_failure(message::kZlibDataError);
        }
        case Z_MEM_ERROR:
          session.end();
          return report_failure(message::kZlibMemoryError);
        case Z_STREAM_ERROR:
          session.end();
          return report_failure(message::kZlibStreamError);
        default:
          if (!output.keep(kInflateBufferSize - stream.avail_out)) {
            session.end();
            return report_failure(message::kZlibWriteError);
          }
      }
      // A call that filled its room may hold back more output, even at the
      // stream's end: drain it before anything else.
    } while (stream.avail_out == 0);

    // Bytes after the stream's end are ignored; a stream cut short inside its
    // chunk keeps what it decoded.
    if (result == Z_STREAM_END || consumed == length) return true;
  }
}
