#pragma once

#include <string>
#include <vector>

// Console output as a test expects it, one line for each of `text`.

// The tool's fixed lines, each spelled out once here, in full: users'
// scripts read them, so a test names the words it expects rather than the
// tool's own constants.
inline const char* const kStageOne = "STAGE 1";
inline const char* const kStageTwo = "STAGE 2";
inline const char* const kGzDescription = "Processing .GZ files...";
inline const char* const kElixirDescription = "Processing .ELIXIR files...";
inline const char* const kCannotList = "Could not build wildcard path.";
inline const char* const kNothingInTree = "No files found in current directory or subdirectories.";
inline const char* const kNothingMatched = "No files found in root directory or subdirectories.";
inline const char* const kOpenFailure = "Failed to open file.";
inline const char* const kCreateFailure = "Failed to create output file.";
inline const char* const kReadFailure = "Read failure.";
inline const char* const kWriteFailure = "Write failure.";
inline const char* const kZlibDataError = "ZLIB data error.";
inline const char* const kZlibFailure = "ZLIB failure.";
inline const char* const kInvalidArchive = "Invalid EARC file.";
inline const char* const kOutOfMemory = "Out of memory.";
inline const char* const kUnexpectedFailure = "Unexpected failure.";

// Remedies on standard error, after "elixir-unpack: ".
inline const char* const kRemedyRepair =
    "the game's file is damaged or cut short: have the store verify or repair the game's files, "
    "then run again";
inline const char* const kRemedyFileImmutable =
    "the file is marked immutable: clear the mark (chattr -i, as root), then run again";
inline const char* const kRemedyEntryClimbsOut =
    "the archive is damaged or hostile: nothing was written outside its folder, and the entries "
    "after it were not unpacked; have the store verify the game's files, and unpack no archive "
    "of unknown origin";

// As this process writes it to std::cout, where a ConsoleCapture takes it:
// each line ends in '\n'.
std::string lines(const std::vector<std::string>& text);

// As a program writes it into a pipe (the tool's executable run by
// run_tool_in): each line ends as text-mode standard output ends it, in
// "\r\n" on Windows.
std::string piped_lines(const std::vector<std::string>& text);

// A "Processing file" line, without its line end.
std::string progress(int position, int count, const std::string& path);
