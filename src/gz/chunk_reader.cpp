/*
 * Walks a chunked file one length field at a time and words the cause of whatever goes wrong with
 * a chunk. A caller runs next(), then checks more() and fits(), then calls read(). Both next() and
 * read() keep the count of bytes left, and the causes print it with the number and offset that
 * next() sets.
 */
#include "gz/chunk_reader.h"

#include "common/messages.h"
#include "common/plural.h"
#include "gz/gzip_start.h"
#include "io/read_be32.h"

#include <fmt/format.h>

void ChunkReader::next() {
  length_ = io::read_be32(input_);
  more_ = static_cast<bool>(input_);
  // At the end of the input, the number and offset stay those of the last chunk.
  if (!more_) return;
  // Stops at 0 instead of wrapping. With 10 bytes left before the field, 6 remain: a length of 6
  // fits, 7 does not.
  left_ = left_ >= 4 ? left_ - 4 : 0;
  ++number_;
  offset_ = next_;
  // Widened first, as a 32-bit sum of 0xFFFFFFFF and 4 would wrap to 3.
  next_ += 4 + std::uint64_t{length_};
  if (number_ == 1) gzip_start_ = is_gzip_start(length_);
}

bool ChunkReader::read(char* bytes) {
  if (!input_.read(bytes, std::streamsize{length_})) return false;
  // Relies on fits() having held: otherwise the unsigned count would wrap and later lengths would
  // seem to fit.
  left_ -= length_;
  return true;
}

std::string ChunkReader::past_end_reason() const {
  if (length_ == 1) {
    return fmt::format(FMT_STRING(message::kChunkOfOneBytePastEnd), number_, offset_);
  }
  return FORMAT_PLURAL(message::kChunkPastEnd, left_, number_, offset_, length_, left_);
}

Cause ChunkReader::is_gzip_file() const {
  return Cause{path_, std::string(message::kIsGzipFile), Remedy::move_gzip_aside};
}

// A first chunk that cannot fit may show a file that is no chunked file at
// all; a later one, a file cut short.
Cause ChunkReader::past_the_end() const {
  // A system error comes before the gzip guess, since a failed read tells nothing of the format.
  if (number_ == 1 && gzip_start_ && !file_.error().failed()) return is_gzip_file();
  if (number_ == 1) {
    return short_read(path_, file_, no_game_data_or_ends_early(past_end_reason()),
                      Remedy::move_aside);
  }
  return short_read(path_, file_, file_ends_early(past_end_reason()), Remedy::repair);
}

// Only a data error is damaged data; zlib's other failures are its own.
Cause ChunkReader::in_zlib(const InflateOutcome& inflated) const {
  const std::string detail =
      fmt::format(FMT_STRING(message::kChunkInZlib), number_, offset_, inflated.reason);
  if (inflated.end != ZlibEnd::data_error) return Cause{path_, detail};
  return Cause{path_, damaged_data(detail), Remedy::repair};
}

Cause ChunkReader::no_memory() const {
  return Cause{path_,
               fmt::format(FMT_STRING(message::kChunkNeedsMemory), number_, offset_, length_)};
}

std::optional<ShortfallNotice> ChunkReader::shortfall_of(const InflateOutcome& inflated,
                                                         const std::string& output) const {
  switch (inflated.end) {
    // A gzip file gets here only if its first length, at least 0x1F8B0800 (529,205,248), fits or
    // the file's length is unknown.
    case ZlibEnd::passed_over:
      return ShortfallNotice{Shortfall::chunk_passed_over,
                             number_ == 1 && gzip_start_
                                 ? is_gzip_file()
                                 : Cause{path_,
                                         fmt::format(FMT_STRING(message::kPassedOver), output,
                                                     number_, offset_, inflated.reason),
                                         Remedy::repair}};
    case ZlibEnd::cut_short:
      return ShortfallNotice{
          Shortfall::stream_cut_short,
          Cause{path_, fmt::format(FMT_STRING(message::kCutShort), output, number_, offset_),
                Remedy::repair}};
    case ZlibEnd::second_stream:
      return ShortfallNotice{Shortfall::second_stream,
                             Cause{path_,
                                   fmt::format(FMT_STRING(message::kSecondStream), output, number_,
                                               offset_, inflated.second_stream_at)}};
    // A decoded chunk lost nothing, and failures are worded by in_zlib().
    default:
      return std::nullopt;
  }
}
