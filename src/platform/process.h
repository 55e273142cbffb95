#pragma once

// The running process as the system knows it.

#include <string>

namespace platform {

// Full path of the running executable, without an extended-length prefix;
// empty when the system cannot give it whole. `started_as` is the name the
// program was started by (argv[0]), which names nothing by itself: on POSIX,
// where it holds a '/' and names the running executable (a link to it, say,
// that the user put in a game folder) from outside /proc, it tells which of
// the executable's names was started, and the path is that name's, in its
// folder's canonical form. Otherwise, and on Windows, the system's own path
// of the executable: on POSIX the file that holds the running code, which
// is the tool's own also when the dynamic loader started it.
std::string executable_path(const std::string& started_as);

}  // namespace platform
