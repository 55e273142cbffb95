#include "io/output_file.h"

#include "common/byte_amount.h"
#include "common/messages.h"
#include "platform/names.h"

#include <fmt/format.h>

#include <utility>

namespace io {

bool OutputFile::open(const std::string& path, const platform::FileIdentity& input) {
  platform::File file = platform::File::open_output(path);
  refusal_.clear();
  if (!file.is_open()) {
    // What stands in the file's place is named by what it is, on both
    // systems alike: Windows denies a folder, POSIX names no pipe, and a
    // socket is opened by no open of a file. The system is asked once; the
    // refusal is decided with it.
    const std::optional<platform::FileKind> there = platform::kind_at(path);
    if (there && (*there == platform::FileKind::folder || *there == platform::FileKind::pipe ||
                  *there == platform::FileKind::socket)) {
      refusal_ = refusal_of_kind(*there);
    }
    open_cause_ = write_cause(path, file.error(), there);
    return false;
  }
  const platform::FileKind kind = file.kind();
  if (!platform::takes_output(kind)) {
    refusal_ = refusal_of_kind(kind);
    return false;
  }
  if (file.identity() == input) {
    refusal_ = message::kIsTheInput;
    return false;
  }
  // A file that this open created is new: no input of the run is it.
  const std::optional<std::string> other =
      file.created() ? std::nullopt : run_.inputs().another_input(file.identity(), path);
  if (other) {
    refusal_ = platform::is_alias_of(path, *other)
                   ? fmt::format(FMT_STRING(message::kIsAnotherInputByAnotherName), *other)
                   : std::string(message::kIsAnotherInput);
    return false;
  }
  file_ = std::move(file);
  regular_ = kind == platform::FileKind::regular;
  // A file that is empty already (one just created) needs no emptying,
  // which costs the file system a transaction of its own.
  emptied_ = regular_ && (file_.created() || file_.length() == std::uint64_t{0});
  path_ = path;
  // A file that was there is changed only by the first write.
  if (file_.created()) mark_in_work();
  return true;
}

// A failure that leaves a regular file is told before the file goes; telling
// it may take memory, which may be what ran out: then it goes untold.
OutputFile::~OutputFile() {
  if (!in_work_) return;
  run_.note_output_done();
  // A device (a link to /dev/null that the user made) is no file to keep.
  if (!regular_) return;
  try {
    run_.note_output_left(path_, held(), whole_, file_.error().means_full());
  } catch (...) {
  }
}

std::uint64_t OutputFile::held() const {
  return file_.is_open() ? file_.length().value_or(written_) : written_;
}

void OutputFile::mark_in_work() {
  if (in_work_) return;
  in_work_ = true;
  run_.note_output_in_work(path_);
}

bool OutputFile::close() {
  if (!file_.close()) return false;
  if (in_work_) run_.note_output_done();
  in_work_ = false;
  return true;
}

// The emptying is the first change of a file that was there; a file whose
// emptying failed is as it was, and no failure leaves it incomplete.
bool OutputFile::discard_old_data() {
  if (emptied_) return true;
  mark_in_work();
  emptied_ = !regular_ || file_.truncate();
  if (!emptied_) {
    run_.note_output_done();
    in_work_ = false;
  }
  return emptied_;
}

bool OutputFile::write(const char* bytes, std::size_t count) {
  if (!discard_old_data()) return false;
  mark_in_work();
  if (!file_.write(bytes, count)) return false;
  run_.bytes_written += count;
  written_ += count;
  return true;
}

// A failure of the emptying copies nothing: write() then meets it again.
std::optional<std::size_t> OutputFile::copy_from(const platform::File& source,
                                                 std::uint64_t position, std::size_t count) {
  if (!discard_old_data()) return 0;
  mark_in_work();
  const std::optional<std::size_t> copied = file_.copy_range_from(source, position, count);
  run_.bytes_written += copied.value_or(0);
  written_ += copied.value_or(0);
  return copied;
}

Cause OutputFile::cause(const std::string& path) const {
  if (!refusal_.empty()) return Cause{path, refusal_, Remedy::none};
  Cause cause = file_.is_open() || file_.error().failed() ? system_cause(path, file_.error(), true)
                                                          : open_cause_;
  // The partial file holds the space that is missing.
  if (cause.remedy == Remedy::free_space) {
    cause.reason = fmt::format(FMT_STRING(message::kIncompleteOnFullDisk),
                               platform::text_of(cause.error), byte_amount(held()));
  }
  return cause;
}

}  // namespace io
