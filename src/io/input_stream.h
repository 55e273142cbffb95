#pragma once

#include "platform/fs.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace io {

// How many bytes are left from the stream's position to its end: 0 when the
// position lies past the end, none when the stream cannot tell (it cannot
// seek, or has failed). A stream that was good is left good, at the position
// it had.
std::optional<std::uint64_t> bytes_left(std::istream& in);

// Opens the file at `path` to read, where it is a file on disk: a pipe or a
// device (a link to /dev/zero) could hold the run, or feed it for ever. False
// where it cannot be opened or is no regular file: input_cause(path, file)
// tells why.
bool open_regular_input(const std::string& path, platform::File& file);

}  // namespace io
