#include "io/output_file.h"

#include "common/messages.h"

#include <utility>

namespace io {

namespace {

bool same_file(const platform::FileIdentity& a, const platform::FileIdentity& b) {
  return a.known() && b.known() && a.volume == b.volume && a.id_high == b.id_high &&
         a.id_low == b.id_low;
}

}  // namespace

bool OutputFile::open(const std::string& path, const platform::FileIdentity& input) {
  platform::File file = platform::File::open_output(path);
  refusal_ = {};
  if (!file.is_open()) {
    open_error_ = file.error();
    return false;
  }
  const platform::FileKind kind = file.kind();
  if (!platform::takes_output(kind)) {
    refusal_ = refusal_of_kind(kind);
    return false;
  }
  if (same_file(file.identity(), input)) {
    refusal_ = message::kIsTheInput;
    return false;
  }
  file_ = std::move(file);
  regular_ = kind == platform::FileKind::regular;
  // A file that is empty already (one just created) needs no emptying,
  // which costs the file system a transaction of its own.
  emptied_ = regular_ && (file_.created() || file_.length() == std::uint64_t{0});
  return true;
}

bool OutputFile::discard_old_data() {
  if (!emptied_) emptied_ = !regular_ || file_.truncate();
  return emptied_;
}

bool OutputFile::write(const char* bytes, std::size_t count) {
  if (!discard_old_data() || !file_.write(bytes, count)) return false;
  bytes_written_ += count;
  return true;
}

Cause OutputFile::cause(const std::string& path) const {
  if (!refusal_.empty()) return Cause{path, std::string(refusal_), Remedy::none};
  return system_cause(path, file_.is_open() || file_.error().failed() ? file_.error() : open_error_,
                      true);
}

}  // namespace io
