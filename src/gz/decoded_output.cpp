#include "gz/decoded_output.h"

#include <cstring>

DecodedOutput::DecodedOutput(std::ostream& file)
    : file_(file), block_(make_byte_buffer(kFileBlockSize + kInflateBufferSize)) {}

DecodedOutput::~DecodedOutput() { flush(); }

bool DecodedOutput::keep(std::size_t count) {
  kept_ += count;
  if (kept_ < kFileBlockSize) return true;
  file_.write(block_.get(), static_cast<std::streamsize>(kFileBlockSize));
  // What ran past the block begins the next one: less than one call's room.
  kept_ -= kFileBlockSize;
  std::memmove(block_.get(), block_.get() + kFileBlockSize, kept_);
  return static_cast<bool>(file_);
}

bool DecodedOutput::flush() {
  if (kept_ > 0) file_.write(block_.get(), static_cast<std::streamsize>(kept_));
  kept_ = 0;
  return static_cast<bool>(file_);
}
