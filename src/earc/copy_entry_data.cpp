#include "earc/copy_entry_data.h"

#include <algorithm>
#include <optional>

namespace {

std::size_t piece_of(std::uint64_t left) {
  return static_cast<std::size_t>(std::min<std::uint64_t>(left, kEntryCopyPieceSize));
}

// The bytes of the entry's data that the system copied inside itself, from
// their start. It stops at its first piece that falls short: the process
// copies the rest, and meets whatever failure stopped it.
std::uint64_t copy_in_system(const EntryData& data, io::OutputFile& out, EntryCopying& copying,
                             io::Meter& meter) {
  std::uint64_t done = 0;
  while (copying.system_copies && done < data.size) {
    const std::size_t length = piece_of(data.size - done);
    const std::optional<std::size_t> copied =
        out.copy_from(data.file, data.position + done, length);
    if (!copied) {
      copying.system_copies = false;
      break;
    }
    done += *copied;
    meter.advance(*copied);
    if (*copied < length) break;
  }
  return done;
}

EntryCopy copy_through_piece(std::istream& archive, io::OutputFile& out, std::uint64_t size,
                             io::ByteBuffer& piece, io::Meter& meter) {
  if (!piece) piece = io::make_byte_buffer(kEntryCopyPieceSize);
  // Without memory for the piece the data cannot be read at all.
  if (!piece) return EntryCopy::no_memory;

  for (std::uint64_t left = size; left > 0;) {
    const std::size_t length = piece_of(left);
    if (!archive.read(piece.get(), static_cast<std::streamsize>(length))) {
      return EntryCopy::read_failed;
    }
    if (!out.write(piece.get(), length)) return EntryCopy::write_failed;
    left -= length;
    meter.advance(length);
  }
  return EntryCopy::copied;
}

}  // namespace

EntryCopy copy_entry_data(const EntryData& data, io::OutputFile& out, EntryCopying& copying,
                          io::Meter& meter) {
  if (data.size == 0) return EntryCopy::copied;
  const bool system_is_no_slower =
      data.position % kSharedBlockSize == 0 || data.size <= kSmallEntrySize;
  const std::uint64_t copied = system_is_no_slower ? copy_in_system(data, out, copying, meter) : 0;
  if (copied == data.size) return EntryCopy::copied;
  // The system's copy left the stream where the data begin.
  if (copied > 0 && !data.stream.seekg(static_cast<std::streamoff>(data.position + copied))) {
    return EntryCopy::read_failed;
  }
  return copy_through_piece(data.stream, out, data.size - copied, copying.piece, meter);
}
