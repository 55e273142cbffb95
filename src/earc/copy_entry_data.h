#pragma once

#include "io/byte_buffer.h"
#include "io/meter.h"
#include "io/output_file.h"
#include "platform/fs.h"

#include <cstddef>
#include <cstdint>
#include <istream>

// An entry's data are copied in pieces of this size: each advances the
// meter, and where the process copies them itself they pass through one
// buffer of this size, so that memory stays the same whatever size the
// archive's table claims.
constexpr std::size_t kEntryCopyPieceSize = std::size_t{1} << 20;

// Where the system copies an entry's data inside itself, it does so only
// where that is measured to be no slower than the process's own copy: data
// that begin on a block of this size in the archive, whose blocks a file
// system like Btrfs or XFS shares rather than copies, and entries of at
// most kSmallEntrySize, which cost the system one call as a write does.
// Others are copied by the process: Linux's copy between files on ext4,
// at a position off their blocks, took half as long again.
constexpr std::uint64_t kSharedBlockSize = 4096;
constexpr std::uint64_t kSmallEntrySize = 16 * 1024;

// How copying an entry's data went.
enum class EntryCopy { copied, no_memory, read_failed, write_failed };

// An entry's data in its archive: `size` bytes of the archive's file from
// `position` on, which its stream is placed at.
struct EntryData {
  const platform::File& file;
  std::istream& stream;
  std::uint64_t position;
  std::uint64_t size;
};

// What copying one archive's entries keeps from one entry to the next.
struct EntryCopying {
  // The process's own piece, obtained where it first copies.
  io::ByteBuffer piece;
  // False once the system has declined to copy from this archive inside
  // itself in a way that no later entry changes: the process copies them all.
  bool system_copies = true;
};

// Copies the entry's data to `out`: inside the system where it copies them
// (the stream is left where it is), and what it does not copy through the
// process's piece, read from the stream. A failure leaves in `out` what was
// written before; nothing is printed. Each piece advances `meter`.
EntryCopy copy_entry_data(const EntryData& data, io::OutputFile& out, EntryCopying& copying,
                          io::Meter& meter);
