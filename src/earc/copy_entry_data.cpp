#include "earc/copy_entry_data.h"

#include "common/messages.h"
#include "platform/console.h"

#include <algorithm>

bool copy_entry_data(std::istream& archive, platform::OutputFile& out, std::uint64_t size,
                     ByteBuffer& piece) {
  if (size == 0) return true;
  if (!piece) piece = make_byte_buffer(kEntryCopyPieceSize);
  // Without memory for the piece the data cannot be read at all.
  if (!piece) return report_failure(message::kReadFailure);

  for (std::uint64_t left = size; left > 0;) {
    const auto length =
        static_cast<std::streamsize>(std::min<std::uint64_t>(left, kEntryCopyPieceSize));
    if (!archive.read(piece.get(), length)) return report_failure(message::kReadFailure);
    if (!out.write(piece.get(), static_cast<std::size_t>(length))) {
      return report_failure(message::kWriteFailure);
    }
    left -= static_cast<std::uint64_t>(length);
  }
  return true;
}
