/*
 * Walks the entries that match a pattern, over FindFirstFileA and FindNextFileA. open() already
 * fetches the first entry, so next() hands that one out before it asks for another; name() and
 * attributes() read the current record.
 */
#include "platform/platform.h"

#include <windows.h>

namespace platform {

struct FindCursor::State {
  HANDLE handle = nullptr;  // null stands for "none"
  WIN32_FIND_DATAA record{};
  bool first_pending = false;  // FindFirstFileA's entry not yet handed out
};

FindCursor::FindCursor() : state_(std::make_unique<State>()) {}

FindCursor::~FindCursor() { reset(); }

// The handle goes back to null, so a repeated call closes nothing twice.
void FindCursor::reset() {
  if (state_->handle != nullptr) FindClose(state_->handle);
  state_->handle = nullptr;
  state_->record = WIN32_FIND_DATAA{};
  state_->first_pending = false;
}

bool FindCursor::open(const std::string& pattern) {
  reset();
  const HANDLE handle = FindFirstFileA(pattern.c_str(), &state_->record);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
  state_->handle = handle;
  state_->first_pending = true;
  return true;
}

bool FindCursor::next() {
  if (state_->handle == nullptr) return false;
  if (state_->first_pending) {
    state_->first_pending = false;
    return true;
  }
  return FindNextFileA(state_->handle, &state_->record) == TRUE;
}

// Points into the record, which a later next(), open() or reset() overwrites.
const char* FindCursor::name() const { return state_->record.cFileName; }

std::uint32_t FindCursor::attributes() const { return state_->record.dwFileAttributes; }

}  // namespace platform
