#pragma once

#include "io/byte_buffer.h"
#include "platform/fs.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>

namespace io {

// Reads an open file through a buffer of its own, as the stream that the
// format readers take: small reads (lengths, rows) come from the buffer,
// and a read longer than the buffer goes from the file straight into the
// reader's memory. Seeking works on positions of 64 bits.
class FileReadBuffer : public std::streambuf {
 public:
  // Without memory for a buffer of `buffer_size` bytes, a small one of its
  // own serves.
  FileReadBuffer(platform::File& file, std::size_t buffer_size);

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char_type* destination, std::streamsize count) override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  bool fill();

  platform::File& file_;
  ByteBuffer allocated_;
  char spare_[4096];
  char* buffer_;
  std::size_t buffer_size_;
  std::uint64_t file_position_ = 0;  // where the file's own position is: the buffer's end
};

// An input stream over an open file.
class FileInputStream : public std::istream {
 public:
  FileInputStream(platform::File& file, std::size_t buffer_size)
      : std::istream(nullptr), buffer_(file, buffer_size) {
    rdbuf(&buffer_);
  }

 private:
  FileReadBuffer buffer_;
};

}  // namespace io
