#include "gz/block_file_buffer.h"

#include <streambuf>

BlockFileBuffer::BlockFileBuffer() : block_(make_byte_buffer(kFileBlockSize)) {
  // Without the block, the file keeps std::filebuf's own buffer: the same
  // bytes reach the file, in other pieces.
  if (block_) pubsetbuf(block_.get(), static_cast<std::streamsize>(kFileBlockSize));
}

BlockFileBuffer::~BlockFileBuffer() { close(); }

std::streamsize BlockFileBuffer::xsputn(const char* bytes, std::streamsize count) {
  // The generic copy into the buffer, which hands over a block each time the
  // buffer is full, in place of std::filebuf's way around it.
  return std::streambuf::xsputn(bytes, count);
}
