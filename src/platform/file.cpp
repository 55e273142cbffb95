// What File is on both systems; the calls on the handle are the bodies'.

#include "platform/fs.h"

#include <utility>

namespace platform {

File::~File() { close(); }

File::File(File&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)),
      kind_(other.kind_),
      identity_(other.identity_),
      error_(other.error_),
      created_(other.created_) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, kNone);
    kind_ = other.kind_;
    identity_ = other.identity_;
    error_ = other.error_;
    created_ = other.created_;
  }
  return *this;
}

}  // namespace platform
