#pragma once

#include "io/run.h"
#include "platform/fs.h"
#include "report/cause.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace io {

// An output file as the stages write it. A file that is there is changed
// only when its new data are: it is opened without being emptied, and
// emptied by discard_old_data() or by the first write. It is never the input
// itself, and never something that is no file to write.
class OutputFile {
 public:
  // Every byte written is counted into the run's bytes written; the run
  // must outlive the file.
  explicit OutputFile(Run& run) : run_(run) {}
  // An output file still in work when it goes (its operation failed after
  // it was created or changed) is left incomplete, which the run is told.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens or creates the file. False, with nothing changed, where it cannot
  // be opened, is of a kind that takes no output (platform::takes_output), or
  // is the file whose identity `input` is (a link or a hard link to it, or another
  // spelling of its name on a case-blind system), or is another input of the
  // run by another path (the run's inputs): through a link, or by a short
  // name of it, which the refusal names as another name of that input.
  bool open(const std::string& path, const platform::FileIdentity& input);

  // The size the file is to have, where it is known (an archive entry's),
  // which an incomplete file is told against.
  void expect_size(std::uint64_t size) { whole_ = size; }

  // Empties a regular file, once; a device is written as it is.
  bool discard_old_data();

  // Writes the bytes, emptying the file first where that has not happened.
  bool write(const char* bytes, std::size_t count);

  // Copies `count` bytes of `source` from `position` on, as write() writes
  // them, inside the system (platform::File::copy_range_from): the number
  // copied and counted, fewer where the copy stopped short or failed, which
  // write() is then to do itself; nothing where the system makes no copy of
  // this kind.
  std::optional<std::size_t> copy_from(const platform::File& source, std::uint64_t position,
                                       std::size_t count);

  // False when the system reports that bytes written before did not reach
  // the file, which then stays in work.
  bool close();

  // Why the last call that failed did, as the cause of a failure on `path`,
  // the path it was opened by: a rule that refused the file, or the
  // system's error.
  Cause cause(const std::string& path) const;

 private:
  // From the file's creation or its first change (emptied or written) on,
  // until it is closed, it is the output that an interruption of the run
  // names (Run::note_output_in_work), and that a failure leaves incomplete.
  void mark_in_work();
  // The bytes the file holds: as much as the disk took of it, which may be
  // more than the writes that succeeded.
  std::uint64_t held() const;

  Run& run_;
  platform::File file_;
  std::string path_;
  bool in_work_ = false;
  std::string refusal_;  // the rule that refused the file, if one did
  std::uint64_t written_ = 0;
  std::optional<std::uint64_t> whole_;
  Cause open_cause_;  // of the open that failed, decided when it did
  bool regular_ = false;
  bool emptied_ = false;
};

}  // namespace io
