/*
 * Gathers decoded bytes in one block and passes them to the sink in full pieces, handing over
 * nothing more once a write has failed.
 */
#include "gz/decoded_output.h"

#include <cstring>
#include <utility>

DecodedOutput::DecodedOutput(Sink sink)
    : sink_(std::move(sink)), block_(io::make_byte_buffer(kFileBlockSize + kInflateBufferSize)) {}

DecodedOutput::~DecodedOutput() { flush(); }

bool DecodedOutput::write(std::size_t count) {
  if (!failed_ && count > 0 && !sink_(block_.get(), count)) failed_ = true;
  return !failed_;
}

bool DecodedOutput::keep(std::size_t count) {
  kept_ += count;
  if (kept_ < kFileBlockSize) return true;
  // With 262,000 bytes kept, 65,536 more make 327,536: 262,144 are written and 65,392 move to the
  // front.
  const bool written = write(kFileBlockSize);
  // What ran past the block begins the next one: less than one call's room.
  kept_ -= kFileBlockSize;
  std::memmove(block_.get(), block_.get() + kFileBlockSize, kept_);
  return written;
}

bool DecodedOutput::flush() {
  const bool written = write(kept_);
  kept_ = 0;
  return written;
}
