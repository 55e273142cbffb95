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

// Whether `folder` is the process's working folder, the one it was started
// in, told by identity (another spelling of its path, or a link to it, is
// the same folder); true where either cannot be looked up.
bool is_working_folder(const std::string& folder);

// Whether the process already has the rights that elevating would give it:
// an elevated token on Windows (always so under Wine), the effective user
// root on POSIX. Asks the system at each call: the driver asks once, and
// gives the answer to the run.
bool runs_elevated();

// How this system's own words name elevation.
enum class Elevation { administrator, sudo };
extern const Elevation kElevation;

// Makes a write to a pipe whose reader has gone fail with an error (EPIPE)
// instead of ending the process, so that a run whose lines go to
// `head -1` goes on with its files. Called first thing in main. Windows
// has no such signal: nothing to do there.
void ignore_broken_pipes();

// Makes sure that standard input, output and error are open before the
// tool opens anything else: a file opened while one of them is closed
// would take its place, and the run's lines or a cause would be written
// into it. On POSIX each closed descriptor is opened on /dev/null, or
// where there is none on what exists without /dev (the root folder for
// input, a pipe without a reader for output and error, whose writes fail);
// on Windows a stream without a handle fails its writes quietly.
void open_missing_standard_streams();

}  // namespace platform
