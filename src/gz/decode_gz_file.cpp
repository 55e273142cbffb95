#include "gz/decode_gz_file.h"

#include "common/messages.h"
#include "gz/decoded_output.h"
#include "gz/inflate_chunk.h"
#include "io/byte_buffer.h"
#include "io/console_writer.h"
#include "io/file_stream.h"
#include "io/input_stream.h"
#include "io/output_file.h"
#include "io/read_be32.h"
#include "io/run_inputs.h"
#include "paths/path_below.h"
#include "paths/path_pieces.h"
#include "platform/fs.h"
#include "report/cause.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Lengths and short chunks are read through a buffer of this size, so that
// small chunks cost few reads; a longer chunk goes straight from the file
// into its buffer.
constexpr std::size_t kInputBufferSize = 64 * 1024;

// The chunk buffer of one file, kept from one chunk to the next and made
// anew only for a chunk longer than any before it, so that memory is not
// given back and taken again for every chunk. The old buffer goes before the
// new one is made: one chunk's worth is held at a time.
class ChunkBuffer {
 public:
  // A buffer of at least `length` bytes; empty when memory runs out.
  const ByteBuffer& hold(std::uint32_t length) {
    if (!buffer_ || length > capacity_) {
      buffer_.reset();
      buffer_ = make_byte_buffer(length);
      capacity_ = length;
    }
    return buffer_;
  }

 private:
  ByteBuffer buffer_;
  std::uint32_t capacity_ = 0;
};

// Reads the next chunk's length and counts its four bytes off `left`; false
// at the end of the chunks, where fewer than four bytes are left.
bool read_length(std::istream& input, std::uint64_t& left, std::uint32_t& length) {
  length = read_be32(input);
  if (!input) return false;
  left = left >= 4 ? left - 4 : 0;
  return true;
}

// The first three bytes of a gzip file (RFC 1952): its signature and its
// one method, deflate. The signature alone can begin a real chunk's length.
constexpr std::uint32_t kGzipStart = 0x1F8B08;

// Where the chunks are read from, for the causes of their failures.
struct ChunkReader {
  const std::string& path;
  const platform::File& file;
  std::uint64_t number = 0;  // of the chunk last read, from 1
  std::uint64_t offset = 0;  // of its length field
  std::uint64_t next = 0;    // where the next chunk's length begins
  bool gzip_start = false;   // the file begins as a gzip file does

  // The chunk's length claims more than the file has left, or reading
  // failed: the system's error, where there is one. A first length that
  // cannot fit shows a file that is no chunked file at all; a later one, a
  // game file cut short.
  Cause short_read(std::uint32_t length, std::uint64_t left) const {
    if (file.error().failed()) return system_cause(path, file.error(), false);
    if (number == 1 && gzip_start) return is_gzip_file();
    return Cause{path, past_end(length, left), number == 1 ? Remedy::move_aside : Remedy::repair};
  }
  std::string past_end(std::uint32_t length, std::uint64_t left) const {
    if (length == 1) {
      return fmt::format(FMT_STRING(message::kChunkOfOneBytePastEnd), number, offset);
    }
    if (left == 1) {
      return fmt::format(FMT_STRING(message::kChunkPastEndOneLeft), number, offset, length);
    }
    return fmt::format(FMT_STRING(message::kChunkPastEnd), number, offset, length, left);
  }
  Cause is_gzip_file() const {
    return Cause{path, std::string(message::kIsGzipFile), Remedy::move_aside};
  }
  Cause in_zlib(const InflateOutcome& inflated) const {
    return Cause{path,
                 fmt::format(FMT_STRING(message::kChunkInZlib), number, offset, inflated.reason),
                 inflated.end == ZlibEnd::data_error ? Remedy::repair : Remedy::none};
  }
  Cause no_memory(std::uint32_t length) const {
    return Cause{path,
                 fmt::format(FMT_STRING(message::kChunkNeedsMemory), number, offset, length)};
  }
  // Tells what the chunk's inflation passed over at the cost of data, where
  // it did: a chunk passed over (the first of an ordinary gzip file shows
  // that file for what it is), a stream cut short, a second stream.
  void tell_shortfall(const InflateOutcome& inflated, const std::string& output) const {
    switch (inflated.end) {
      case ZlibEnd::passed_over:
        report_shortfall(Shortfall::chunk_passed_over,
                         number == 1 && gzip_start
                             ? is_gzip_file()
                             : Cause{path,
                                     fmt::format(FMT_STRING(message::kPassedOver), number,
                                                 offset, inflated.reason, output),
                                     Remedy::repair});
        return;
      case ZlibEnd::cut_short:
        report_shortfall(Shortfall::stream_cut_short,
                         Cause{path, fmt::format(FMT_STRING(message::kCutShort), number, offset,
                                                 output),
                               Remedy::repair});
        return;
      case ZlibEnd::second_stream:
        report_shortfall(Shortfall::second_stream,
                         Cause{path, fmt::format(FMT_STRING(message::kSecondStream), number,
                                                 offset, inflated.second_stream_at, output)});
        return;
      default:
        return;
    }
  }
  // Counts the chunk whose length was just read.
  void take(std::uint32_t length) {
    ++number;
    offset = next;
    next += 4 + std::uint64_t{length};
    if (number == 1) gzip_start = (length >> 8) == kGzipStart;
  }
};

}  // namespace

bool decode_gz_file(const std::string& path) {
  platform::File input_file;
  if (!open_regular_input(path, input_file)) return false;
  io::FileInputStream input(input_file, kInputBufferSize);

  // A first length that runs past the end shows a file that is no chunked
  // file at all (a gzip file, say): it fails before the output is opened.
  // An input whose length is unknown passes every length check.
  const std::optional<std::uint64_t> input_length = bytes_left(input);
  std::uint64_t left = input_length.value_or(UINT64_MAX);
  start_meter(input_length.value_or(0));
  ChunkReader reader{path, input_file};
  std::uint32_t length = 0;
  bool more = read_length(input, left, length);
  if (more) reader.take(length);
  if (more && length > left) {
    return report_failure(message::kReadFailure, reader.short_read(length, left));
  }

  // A file of the output's name is emptied only by the first decoded byte:
  // an input that decodes to nothing (it may be no chunked file at all, the
  // format has no header to tell) leaves it as it was.
  const std::string stem = stem_of(path);
  const std::optional<std::string> output_path = path_below(directory_of(path), stem);
  if (!output_path) {
    return report_failure(message::kCreateFailure,
                          Cause{directory_of(path) + stem, std::string(refusal_of_name(stem))});
  }
  io::OutputFile file;
  if (!file.open(*output_path, input_file.identity())) {
    return report_failure(message::kCreateFailure, file.cause(*output_path));
  }
  // Stage 2 reads it, if it is an archive.
  if (io::RunInputs* const inputs = io::RunInputs::current()) inputs->add(*output_path);

  // Made before the first chunk buffer, so that a longer chunk's buffer can
  // take the place of a shorter one's: one chunk's worth is held at a time.
  // Whatever it holds reaches the file on every way out of this function.
  DecodedOutput output([&file](const char* bytes, std::size_t count) {
    return file.write(bytes, count);
  });
  ChunkBuffer chunk_buffer;
  while (more) {
    if (length > left) {
      return report_failure(message::kReadFailure, reader.short_read(length, left));
    }
    left -= length;

    const ByteBuffer& chunk = chunk_buffer.hold(length);
    if (!chunk) return report_failure(message::kChunkMemory, reader.no_memory(length));
    if (!input.read(chunk.get(), std::streamsize{length})) {
      return report_failure(message::kReadFailure, reader.short_read(length, left + length));
    }
    // The output's block is the room every chunk decodes into.
    if (!output.ready()) {
      write_line(message::kChunkMemory);
      return report_failure(message::kZlibFailure, reader.no_memory(length));
    }
    const InflateOutcome inflated = inflate_chunk(output, length, chunk);
    if (inflated.failed()) {
      return report_failure(message::kZlibFailure, inflated.end == ZlibEnd::output_refused
                                                       ? file.cause(*output_path)
                                                       : reader.in_zlib(inflated));
    }
    if (inflated.end != ZlibEnd::decoded) reader.tell_shortfall(inflated, *output_path);
    set_meter(reader.next);
    more = read_length(input, left, length);
    if (more) reader.take(length);
  }

  // The last decoded bytes may reach the disk only now.
  if (!output.flush() || !file.close()) {
    return report_failure(message::kWriteFailure, file.cause(*output_path));
  }
  return true;
}
