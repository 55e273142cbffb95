#include "gz/decode_gz_file.h"

#include "common/byte_buffer.h"
#include "common/input_stream.h"
#include "common/messages.h"
#include "common/read_be32.h"
#include "gz/decoded_output.h"
#include "gz/inflate_chunk.h"
#include "paths/entry_path.h"
#include "paths/path_pieces.h"
#include "platform/console.h"
#include "platform/file_stream.h"
#include "platform/output_file.h"
#include "platform/platform.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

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

}  // namespace

bool decode_gz_file(const std::string& path) {
  // Only a file on disk is read: a pipe or a device (a link to /dev/zero)
  // could hold the run, or feed it for ever.
  platform::File input_file = platform::File::open_input(path);
  if (!input_file.is_open() || input_file.kind() != platform::FileKind::regular) {
    return report_failure(message::kOpenFailure);
  }
  // Lengths and short chunks are read through a buffer of 64 KiB, so that
  // small chunks cost few reads; a longer chunk goes straight from the file
  // into its buffer.
  platform::FileInputStream input(input_file, kInflateBufferSize);

  // A first length that runs past the end shows a file that is no chunked
  // file at all (a gzip file, say): it fails before the output is opened.
  // An input whose length is unknown passes every length check.
  std::uint64_t left = bytes_left(input).value_or(UINT64_MAX);
  std::uint32_t length = 0;
  bool more = read_length(input, left, length);
  if (more && length > left) return report_failure(message::kReadFailure);

  // A file of the output's name is emptied only by the first decoded byte:
  // an input that decodes to nothing (it may be no chunked file at all, the
  // format has no header to tell) leaves it as it was.
  const std::optional<std::string> output_path = path_below(directory_of(path), stem_of(path));
  platform::OutputFile file;
  if (!output_path || !file.open(*output_path, input_file.identity())) {
    return report_failure(message::kCreateFailure);
  }

  // Made before the first chunk buffer, so that a longer chunk's buffer can
  // take the place of a shorter one's: one chunk's worth is held at a time.
  // Whatever it holds reaches the file on every way out of this function.
  DecodedOutput output([&file](const char* bytes, std::size_t count) {
    return file.write(bytes, count);
  });
  ChunkBuffer chunk_buffer;
  for (; more; more = read_length(input, left, length)) {
    if (length > left) return report_failure(message::kReadFailure);
    left -= length;

    const ByteBuffer& chunk = chunk_buffer.hold(length);
    if (!chunk) return report_failure(message::kChunkMemory);
    if (!read_bytes(input, chunk.get(), length)) return report_failure(message::kReadFailure);
    // The output's block is the room every chunk decodes into.
    const bool inflated = output.ready() ? inflate_chunk(output, length, chunk)
                                         : report_failure(message::kChunkMemory);
    if (!inflated) return report_failure(message::kZlibFailure);
  }

  // The last decoded bytes may reach the disk only now.
  if (!output.flush() || !file.close()) return report_failure(message::kWriteFailure);
  return true;
}
