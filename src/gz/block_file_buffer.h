#pragma once

#include "common/byte_buffer.h"

#include <cstddef>
#include <fstream>

// Size of the blocks in which a BlockFileBuffer hands its bytes to the
// system.
constexpr std::size_t kFileBlockSize = 256 * 1024;

// A file buffer that collects everything written to it and hands it to the
// system in whole blocks of kFileBlockSize bytes, and the rest when the file
// is closed. std::filebuf passes any write of 1 KiB or more straight to the
// system, so the inflater's writes of up to 64 KiB, each ending wherever a
// call of zlib stopped, would reach the file in small pieces off its page
// boundaries, which costs the system about twice as much time as whole
// blocks. A write that fails is seen when its block is handed over, or when
// the file is closed.
class BlockFileBuffer : public std::filebuf {
 public:
  BlockFileBuffer();
  // Closes the file while the block still holds its last bytes: the base's
  // destructor would close it only after the block had gone.
  ~BlockFileBuffer() override;
  BlockFileBuffer(const BlockFileBuffer&) = delete;
  BlockFileBuffer& operator=(const BlockFileBuffer&) = delete;

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;

 private:
  ByteBuffer block_;
};
