#pragma once

#include <windows.h>

namespace platform {

// True where `handle` is a console's: not a file's or a pipe's, and not none.
inline bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

}  // namespace platform
