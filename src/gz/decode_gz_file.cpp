#include "gz/decode_gz_file.h"

#include "common/stage_extensions.h"
#include "common/stdout_lines.h"
#include "gz/chunk_reader.h"
#include "gz/decoded_output.h"
#include "gz/inflate_chunk.h"
#include "io/byte_buffer.h"
#include "io/file_stream.h"
#include "io/input_stream.h"
#include "io/output_file.h"
#include "io/run.h"
#include "paths/path_below.h"
#include "paths/path_pieces.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "report/cause.h"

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
  const io::ByteBuffer& hold(std::uint32_t length) {
    if (!buffer_ || length > capacity_) {
      buffer_.reset();
      buffer_ = io::make_byte_buffer(length);
      capacity_ = length;
    }
    return buffer_;
  }

 private:
  io::ByteBuffer buffer_;
  std::uint32_t capacity_ = 0;
};

// Opens the output beside the input, named like it without its last
// extension; reports the failure and yields nothing where it cannot. A file
// of the output's name is emptied only by the first decoded byte: an input
// that decodes to nothing (it may be no chunked file at all, the format has
// no header to tell) leaves it as it was.
std::optional<std::string> open_output_beside(const FoundPath& file_path,
                                              const platform::File& input, io::OutputFile& file,
                                              io::Run& run) {
  const std::string folder = file_path.folder();
  const std::string stem = stem_of(file_path.name());
  const std::optional<std::string> output_path = path_below(folder, stem);
  if (!output_path) {
    run.report_failure(stdout_line::kCreateFailure, stem_refused(folder, stem));
    return std::nullopt;
  }
  if (!file.open(*output_path, input.identity())) {
    run.report_failure(stdout_line::kCreateFailure, file.cause(*output_path));
    return std::nullopt;
  }
  run.inputs().add_output(*output_path);
  return output_path;
}

// Where the decoded bytes go: the output file, the path that its causes
// name, and the run that counts and shows them.
struct Output {
  io::OutputFile& file;
  const std::string& path;
  io::Run& run;
};

// Reads the reader's current chunk and inflates it into `decoded`.
bool decode_chunk(ChunkReader& chunks, ChunkBuffer& chunk_buffer, DecodedOutput& decoded,
                  const Output& output) {
  io::Run& run = output.run;
  if (!chunks.fits()) return run.report_failure(stdout_line::kReadFailure, chunks.past_the_end());
  const io::ByteBuffer& chunk = chunk_buffer.hold(chunks.length());
  if (!chunk) return run.report_failure(stdout_line::kChunkMemory, chunks.no_memory());
  if (!chunks.read(chunk.get())) {
    return run.report_failure(stdout_line::kReadFailure, chunks.past_the_end());
  }
  // The output's block is the room every chunk decodes into.
  if (!decoded.ready()) {
    return run.report(
        Failure{{std::string(stdout_line::kChunkMemory), std::string(stdout_line::kZlibFailure)},
                chunks.no_memory()});
  }
  InflateOutcome inflated = inflate_chunk(decoded, chunks.length(), chunk, run.meter());
  if (inflated.failed()) {
    inflated.lines.emplace_back(stdout_line::kZlibFailure);
    return run.report(Failure{std::move(inflated.lines), inflated.end == ZlibEnd::output_refused
                                                             ? output.file.cause(output.path)
                                                             : chunks.in_zlib(inflated)});
  }
  for (const std::string& line : inflated.lines) run.write_line(line);
  if (const std::optional<ShortfallNotice> shortfall = chunks.shortfall_of(inflated, output.path)) {
    run.report_shortfall(*shortfall);
  }
  return true;
}

// Decodes the reader's chunks, from the one whose length it has read, into
// the output.
bool decode_chunks(ChunkReader& chunks, const Output& output) {
  // Made before the first chunk buffer, so that a longer chunk's buffer can
  // take the place of a shorter one's: one chunk's worth is held at a time.
  // Whatever it holds reaches the file on every way out of this function.
  DecodedOutput decoded(
      [&output](const char* bytes, std::size_t count) { return output.file.write(bytes, count); });
  ChunkBuffer chunk_buffer;
  for (; chunks.more(); chunks.next()) {
    if (!decode_chunk(chunks, chunk_buffer, decoded, output)) return false;
    output.run.meter().set(chunks.end_of_chunk());
  }

  // The last decoded bytes may reach the disk only now.
  if (!decoded.flush() || !output.file.close()) {
    return output.run.report_failure(stdout_line::kWriteFailure, output.file.cause(output.path));
  }
  return true;
}

}  // namespace

bool decode_gz_file(const FoundPath& file_path, io::Run& run) {
  const std::string& path = file_path.path();
  platform::File input_file;
  if (!io::open_regular_input(path, input_file)) {
    return run.report_failure(stdout_line::kOpenFailure, input_cause(path, input_file));
  }
  io::FileInputStream input(input_file, kInputBufferSize);

  // A first length that runs past the end shows a file that is no chunked
  // file at all (a gzip file, say): it fails before the output is opened.
  // An input whose length is unknown passes every length check.
  const std::optional<std::uint64_t> input_length = io::bytes_left(input);
  run.meter().start(input_length.value_or(0));
  ChunkReader chunks(path, input_file, input, input_length.value_or(UINT64_MAX));
  chunks.next();
  if (chunks.more() && !chunks.fits()) {
    return run.report_failure(stdout_line::kReadFailure, chunks.past_the_end());
  }

  io::OutputFile file(run);
  const std::optional<std::string> output_path =
      open_output_beside(file_path, input_file, file, run);
  if (!output_path) return false;
  return decode_chunks(chunks, Output{file, *output_path, run});
}

bool decode_gz_file(const FoundPath& file_path) {
  io::Run run(platform::runs_elevated(), {kStageExtensions.begin(), kStageExtensions.end()});
  return decode_gz_file(file_path, run);
}
