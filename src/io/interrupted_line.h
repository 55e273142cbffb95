#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace io {

// The line that an interruption of the run writes for the output in work
// (common/messages.h), in the pieces around the output's path: the words
// before it, which tell how far the run got and change with the file in
// work, and the words after it, which tell what to do with the output. Both
// are the tool's own printable ASCII, made once, so that only the path is
// new for each output, and only the path needs escaping.
class InterruptedLine {
 public:
  InterruptedLine();

  // The file that a stage works on, as Run::note_file_in_work is told it;
  // stage 0 where no stage runs the operation.
  void set_file_in_work(std::uint32_t stage, std::uint32_t file, std::uint32_t count);

  // The words before and after the path of an output that the run itself
  // reads (`read_again`) or does not.
  std::string_view words_before(bool read_again) const { return words_before_[read_again]; }
  std::string_view words_after(bool read_again) const;

 private:
  std::string words_before_[2];
};

}  // namespace io
