#pragma once

// Why a call of the system failed, on both systems.

#include <string>

namespace platform {

// What the system said when one of its calls failed: errno on POSIX,
// GetLastError() on Windows, taken at the failing call before anything else
// can change it. 0 where no call failed.
struct SystemError {
  long code = 0;
  // The calling thread's code as the system holds it now.
  static SystemError last();
  bool failed() const { return code != 0; }
  // Its name exists already: a folder that is there, or a file in the way.
  bool means_exists() const;
  // Access was refused: the folder or file is protected, or read-only.
  bool means_denied() const;
  // The disk or the user's quota is full.
  bool means_full() const;
};

// The system's own words for the error: strerror's text on POSIX; on
// Windows FormatMessageW's, in the user's language, followed by
// "(Windows error N)".
std::string text_of(SystemError error);

}  // namespace platform
