#include "platform/output_file.h"

#include <utility>

namespace platform {

namespace {

bool same_file(const FileIdentity& a, const FileIdentity& b) {
  return a.known() && b.known() && a.volume == b.volume && a.id_high == b.id_high &&
         a.id_low == b.id_low;
}

}  // namespace

bool OutputFile::open(const std::string& path, const FileIdentity& input) {
  File file = File::open_output(path);
  if (!file.is_open()) return false;
  const FileKind kind = file.kind();
  if (!takes_output(kind) || same_file(file.identity(), input)) return false;
  file_ = std::move(file);
  regular_ = kind == FileKind::regular;
  // A file that is empty already (one just created) needs no emptying,
  // which costs the file system a transaction of its own.
  emptied_ = regular_ && (file_.created() || file_.length() == std::uint64_t{0});
  return true;
}

bool OutputFile::empty() {
  if (!emptied_) emptied_ = !regular_ || file_.truncate();
  return emptied_;
}

bool OutputFile::write(const char* bytes, std::size_t count) {
  return empty() && file_.write(bytes, count);
}

}  // namespace platform
