#include "gz/inflate_chunk.h"

#include "common/messages.h"
#include "common/stdout_lines.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The version string that zlib's init checks, of which it compares only the
// first character with its own.
constexpr const char* kZlibVersion = "1.2.5";

// What an end prints and says: its line on standard output, whether zlib's
// count of the bytes it read comes first, and the reason given where zlib
// left no message of its own.
struct EndWords {
  std::string_view line;
  bool total_in = false;
  std::string_view reason;
};

EndWords words_of(ZlibEnd end) {
  switch (end) {
    case ZlibEnd::decoded:
    case ZlibEnd::cut_short:
    case ZlibEnd::second_stream:
      break;
    case ZlibEnd::passed_over:
      return {{}, true, {}};
    case ZlibEnd::init_failed:
      return {stdout_line::kZlibInitialization, false, stdout_line::kZlibInitialization};
    case ZlibEnd::need_dictionary:
      return {stdout_line::kZlibNeedDictionary, false, message::kAsksForDictionary};
    case ZlibEnd::data_error:
      return {stdout_line::kZlibDataError, true, stdout_line::kZlibDataError};
    case ZlibEnd::memory_error:
      return {stdout_line::kZlibMemoryError, false, message::kNotEnoughMemory};
    case ZlibEnd::stream_error:
      return {stdout_line::kZlibStreamError, false, stdout_line::kZlibStreamError};
    case ZlibEnd::output_refused:
      return {stdout_line::kZlibWriteError, false, {}};
  }
  return {};
}

ZlibEnd inflate_pieces(z_stream& stream, DecodedOutput& output, std::uint32_t length,
                       const io::ByteBuffer& data, io::Meter& meter) {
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
    meter.advance(piece);

    int result = Z_OK;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(output.room());
      stream.avail_out = kInflateBufferSize;
      result = inflate(&stream, Z_NO_FLUSH);
      produced += kInflateBufferSize - stream.avail_out;
      switch (result) {
        case Z_NEED_DICT:
          return ZlibEnd::need_dictionary;
        case Z_DATA_ERROR:
          // A stream that fails before its first byte is passed over.
          return produced == 0 ? ZlibEnd::passed_over : ZlibEnd::data_error;
        case Z_MEM_ERROR:
          return ZlibEnd::memory_error;
        case Z_STREAM_ERROR:
          return ZlibEnd::stream_error;
        default:
          if (!output.keep(kInflateBufferSize - stream.avail_out)) return ZlibEnd::output_refused;
      }
      // A call that filled its room may hold back more output, even at the
      // stream's end: drain it before anything else.
    } while (stream.avail_out == 0);

    // Bytes after the stream's end are not decoded, and are looked at only
    // where there are any; a stream cut short inside its chunk keeps what
    // it decoded.
    if (result == Z_STREAM_END) {
      return stream.avail_in > 0 || consumed < length ? ZlibEnd::second_stream : ZlibEnd::decoded;
    }
    if (consumed == length) return ZlibEnd::cut_short;
  }
}

// Whether `count` bytes begin a zlib stream: a valid header, and a first
// piece that zlib decodes without a data error. Padding (zeros, say) has no
// valid header.
bool begins_stream(const char* bytes, std::uint32_t count) {
  if (count < 2) return false;
  const auto method = static_cast<unsigned char>(bytes[0]);
  const auto flags = static_cast<unsigned char>(bytes[1]);
  if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method * 256 + flags) % 31 != 0) return false;
  z_stream trial;
  std::memset(&trial, 0, sizeof trial);
  if (inflateInit2_(&trial, 0, kZlibVersion, static_cast<int>(sizeof(z_stream))) != Z_OK) {
    return false;
  }
  unsigned char room[1024];
  trial.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
  trial.avail_in = count;
  trial.next_out = room;
  trial.avail_out = sizeof room;
  const int result = inflate(&trial, Z_NO_FLUSH);
  const bool decodes =
      result == Z_STREAM_END || result == Z_NEED_DICT || (result == Z_OK && trial.total_out > 0);
  inflateEnd(&trial);
  return decodes;
}

// The outcome of `end`, with zlib's message, which lives in the stream until
// it is ended.
InflateOutcome outcome_of(ZlibEnd end, const z_stream& stream) {
  InflateOutcome outcome;
  outcome.end = end;
  if (outcome.failed() || end == ZlibEnd::passed_over) {
    outcome.reason = stream.msg != nullptr ? stream.msg : std::string(words_of(end).reason);
  }
  return outcome;
}

// A stream's end before the chunk's: its rest is a second stream, or it is
// no stream and costs nothing.
void look_after_stream(InflateOutcome& outcome, const z_stream& stream, std::uint32_t length,
                       const io::ByteBuffer& data) {
  if (outcome.end != ZlibEnd::second_stream) return;
  const auto end = static_cast<std::uint32_t>(stream.total_in);
  if (begins_stream(data.get() + end, length - end)) {
    outcome.second_stream_at = end;
  } else {
    outcome.end = ZlibEnd::decoded;
  }
}

}  // namespace

InflateOutcome inflate_chunk(DecodedOutput& output, std::uint32_t length,
                             const io::ByteBuffer& data, io::Meter& meter) {
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);  // zlib's default allocator
  InflateOutcome outcome;
  if (inflateInit2_(&stream, 0, kZlibVersion, static_cast<int>(sizeof(z_stream))) != Z_OK) {
    outcome = outcome_of(ZlibEnd::init_failed, stream);
  } else {
    outcome = outcome_of(length > 0 ? inflate_pieces(stream, output, length, data, meter)
                                    : ZlibEnd::decoded,
                         stream);
    look_after_stream(outcome, stream, length, data);
    const uLong total_in = stream.total_in;
    inflateEnd(&stream);
    if (words_of(outcome.end).total_in) {
      outcome.lines.push_back(fmt::format(FMT_STRING(stdout_line::kTotalIn), total_in));
    }
  }
  // The decoder's own line follows, and the cause after both.
  if (outcome.failed()) outcome.lines.emplace_back(words_of(outcome.end).line);
  return outcome;
}
