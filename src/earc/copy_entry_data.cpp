#include "earc/copy_entry_data.h"

#include <algorithm>

EntryCopy copy_entry_data(std::istream& archive, io::OutputFile& out, std::uint64_t size,
                          io::ByteBuffer& piece, io::Meter& meter) {
  if (size == 0) return EntryCopy::copied;
  if (!piece) piece = io::make_byte_buffer(kEntryCopyPieceSize);
  // Without memory for the piece the data cannot be read at all.
  if (!piece) return EntryCopy::no_memory;

  for (std::uint64_t left = size; left > 0;) {
    const auto length =
        static_cast<std::streamsize>(std::min<std::uint64_t>(left, kEntryCopyPieceSize));
    if (!archive.read(piece.get(), length)) return EntryCopy::read_failed;
    if (!out.write(piece.get(), static_cast<std::size_t>(length))) return EntryCopy::write_failed;
    left -= static_cast<std::uint64_t>(length);
    meter.advance(static_cast<std::uint64_t>(length));
  }
  return EntryCopy::copied;
}
