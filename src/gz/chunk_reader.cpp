#include "gz/chunk_reader.h"

#include "common/messages.h"
#include "io/read_be32.h"

#include <fmt/format.h>

void ChunkReader::next() {
  length_ = io::read_be32(input_);
  more_ = static_cast<bool>(input_);
  if (!more_) return;
  left_ = left_ >= 4 ? left_ - 4 : 0;
  ++number_;
  offset_ = next_;
  next_ += 4 + std::uint64_t{length_};
}

bool ChunkReader::read(char* bytes) {
  if (!input_.read(bytes, std::streamsize{length_})) return false;
  left_ -= length_;
  return true;
}

Cause ChunkReader::past_the_end() const {
  if (file_.error().failed()) return system_cause(path_, file_.error(), false);
  return Cause{path_,
               fmt::format(FMT_STRING(message::kChunkPastEnd), number_, offset_, length_, left_)};
}

Cause ChunkReader::in_zlib(const std::string& reason) const {
  return Cause{path_, fmt::format(FMT_STRING(message::kChunkInZlib), number_, offset_, reason)};
}

Cause ChunkReader::no_memory() const {
  return Cause{path_,
               fmt::format(FMT_STRING(message::kChunkNeedsMemory), number_, offset_, length_)};
}
