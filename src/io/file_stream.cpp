/*
 * Serves stream reads from one buffer whose end matches the file's own position, a match that the
 * position arithmetic relies on. underflow() and xsgetn() refill the buffer through fill(), while
 * large requests bypass it. seekoff() turns relative offsets into absolute ones for seekpos(),
 * which moves within the held bytes if it can and otherwise seeks the file and empties the buffer.
 */
#include "io/file_stream.h"

#include <algorithm>
#include <limits>

namespace io {

FileReadBuffer::FileReadBuffer(platform::File& file, std::size_t buffer_size)
    : file_(file), allocated_(make_byte_buffer(buffer_size)), spare_{} {
  buffer_ = allocated_ ? allocated_.get() : spare_;
  buffer_size_ = allocated_ ? buffer_size : sizeof spare_;
  // An empty get area makes the first read go to fill().
  setg(buffer_, buffer_, buffer_);
}

// A failed read and the end of the file look alike here: both leave the buffer empty and yield
// false, which readers see as the end.
bool FileReadBuffer::fill() {
  const std::optional<std::size_t> got = file_.read(buffer_, buffer_size_);
  const std::size_t count = got.value_or(0);
  file_position_ += count;
  setg(buffer_, buffer_, buffer_ + count);
  return count > 0;
}

FileReadBuffer::int_type FileReadBuffer::underflow() {
  if (gptr() == egptr() && !fill()) return traits_type::eof();
  return traits_type::to_int_type(*gptr());
}

std::streamsize FileReadBuffer::xsgetn(char_type* destination, std::streamsize count) {
  std::streamsize done = 0;
  const std::streamsize buffered = std::min<std::streamsize>(count, egptr() - gptr());
  if (buffered > 0) {
    traits_type::copy(destination, gptr(), static_cast<std::size_t>(buffered));
    gbump(static_cast<int>(buffered));
    done = buffered;
  }
  // What the buffer cannot hold goes straight into the destination. The
  // buffer then holds nothing: its bytes lie before the file's new position,
  // no longer just before it, and a seek must not land in them.
  if (count - done >= static_cast<std::streamsize>(buffer_size_)) setg(buffer_, buffer_, buffer_);
  // A read may return less than asked, so this repeats until the rest is smaller than the buffer.
  // With a 4096-byte buffer and 9904 bytes wanted, a read that gives 8000 leaves 1904 for the
  // buffered loop below.
  while (count - done >= static_cast<std::streamsize>(buffer_size_)) {
    const std::optional<std::size_t> got =
        file_.read(destination + done, static_cast<std::size_t>(count - done));
    if (!got || *got == 0) return done;
    file_position_ += *got;
    done += static_cast<std::streamsize>(*got);
  }
  while (done < count) {
    if (gptr() == egptr() && !fill()) return done;
    const std::streamsize piece = std::min<std::streamsize>(count - done, egptr() - gptr());
    traits_type::copy(destination + done, gptr(), static_cast<std::size_t>(piece));
    gbump(static_cast<int>(piece));
    done += piece;
  }
  return done;
}

FileReadBuffer::pos_type FileReadBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                 std::ios_base::openmode which) {
  const pos_type failed = pos_type(off_type(-1));
  if (!(which & std::ios_base::in)) return failed;
  const auto pending = static_cast<std::uint64_t>(egptr() - gptr());
  std::uint64_t base = 0;
  if (direction == std::ios_base::cur) {
    // The file is ahead of the reader by the unread bytes: at file position 4096 with 4000 unread,
    // the reader stands at 96. A zero offset, as tellg() asks, is answered without moving
    // anything.
    base = file_position_ - pending;
    if (offset == 0) return pos_type(off_type(base));
  } else if (direction == std::ios_base::end) {
    const std::optional<std::uint64_t> length = file_.length();
    if (!length) return failed;
    base = *length;
  }
  const off_type target = static_cast<off_type>(base) + offset;
  return target < 0 ? failed : seekpos(pos_type(target), which);
}

FileReadBuffer::pos_type FileReadBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
  const pos_type failed = pos_type(off_type(-1));
  const off_type target = off_type(position);
  if (!(which & std::ios_base::in) || target < 0) return failed;
  // A position inside what the buffer holds (the next entry's data, as a
  // rule) is reached without asking the file again.
  const auto held = static_cast<std::uint64_t>(egptr() - eback());
  const auto wanted = static_cast<std::uint64_t>(target);
  // The buffer covers the `held` bytes that end at file_position_. With both at 4096, position 100
  // lies 3996 bytes before the end; position 4096 leaves nothing unread, so the next read refills.
  if (wanted <= file_position_ && file_position_ - wanted <= held) {
    setg(eback(), egptr() - (file_position_ - wanted), egptr());
    return position;
  }
  // On failure the buffer and file_position_ stay as they were, still matching each other.
  if (!file_.seek(static_cast<std::uint64_t>(target))) return failed;
  file_position_ = static_cast<std::uint64_t>(target);
  setg(buffer_, buffer_, buffer_);
  return position;
}

}  // namespace io
