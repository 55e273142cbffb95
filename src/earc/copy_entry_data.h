#pragma once

#include "io/byte_buffer.h"
#include "io/meter.h"
#include "io/output_file.h"

#include <cstddef>
#include <cstdint>
#include <istream>

// An entry's data pass through one piece of this size, so that memory stays
// the same whatever size the archive's table claims.
constexpr std::size_t kEntryCopyPieceSize = std::size_t{1} << 20;

// How copying an entry's data went.
enum class EntryCopy { copied, no_memory, read_failed, write_failed };

// Copies `size` bytes from the archive's current position to `out`. `piece`
// is obtained on first use and may be handed in again for the next entry.
// A failure leaves in `out` what was written before; nothing is printed.
// Each piece advances `meter`.
EntryCopy copy_entry_data(std::istream& archive, io::OutputFile& out, std::uint64_t size,
                          io::ByteBuffer& piece, io::Meter& meter);
