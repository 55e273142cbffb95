#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <string>

namespace platform {

// An output file as the stages write it. A file that is there is changed
// only when its new data are: it is opened without being emptied, and
// emptied by empty() or by the first write. It is never the input itself,
// and never something that is no file to write.
class OutputFile {
 public:
  // Opens or creates the file. False, with nothing changed, where it cannot
  // be opened, is of a kind that takes no output (takes_output), or is the
  // file whose identity `input` is (a link or a hard link to it, or another
  // spelling of its name on a case-blind system).
  bool open(const std::string& path, const FileIdentity& input);

  // Empties a regular file, once; a device is written as it is.
  bool empty();

  // Writes the bytes, emptying the file first where that has not happened.
  bool write(const char* bytes, std::size_t count);

  // False when the system reports that bytes written before did not reach
  // the file.
  bool close() { return file_.close(); }

 private:
  File file_;
  bool regular_ = false;
  bool emptied_ = false;
};

}  // namespace platform
