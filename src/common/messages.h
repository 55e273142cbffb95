#pragma once

#include <string_view>

// Every text the tool prints, each named once here and used by that name.
// Users and their scripts read these lines, so the tests spell each one out
// in full rather than through these names.
namespace message {

// The stage driver's lines. A stage's description reads
// "Processing .GZ files..." with the stage's extension, and a progress line
// "Processing file 3 of 12: C:\Games\x.GZ."; both are built from these
// pieces.
constexpr std::string_view kStageOneHeading = "STAGE 1";
constexpr std::string_view kStageTwoHeading = "STAGE 2";
constexpr std::string_view kDescriptionStart = "Processing ";
constexpr std::string_view kDescriptionEnd = " files...";
constexpr std::string_view kProgressStart = "Processing file ";
constexpr std::string_view kProgressOf = " of ";
constexpr std::string_view kProgressBeforePath = ": ";
constexpr std::string_view kProgressEnd = ".";

// The search's lines.
constexpr std::string_view kCannotList = "Could not build wildcard path.";
constexpr std::string_view kNothingInTree =
    "No files found in current directory or subdirectories.";
constexpr std::string_view kNothingMatched =
    "No files found in root directory or subdirectories.";

// Shared by both stages.
constexpr std::string_view kOpenFailure = "Failed to open file.";
constexpr std::string_view kCreateFailure = "Failed to create output file.";
constexpr std::string_view kReadFailure = "Read failure.";
constexpr std::string_view kWriteFailure = "Write failure.";

// Stage 1: chunked zlib files. kTotalIn begins a line that goes on with a
// number.
constexpr std::string_view kChunkMemory = "Not enough memory for chunk.";
constexpr std::string_view kZlibFailure = "ZLIB failure.";
constexpr std::string_view kZlibInitialization = "ZLIB initialization failed.";
constexpr std::string_view kZlibNeedDictionary = "ZLIB need dictionary error.";
constexpr std::string_view kZlibDataError = "ZLIB data error.";
constexpr std::string_view kZlibMemoryError = "ZLIB memory error.";
constexpr std::string_view kZlibStreamError = "ZLIB stream error.";
constexpr std::string_view kZlibWriteError = "ZLIB error writing data.";
constexpr std::string_view kTotalIn = " total_in = ";

// Stage 2: EARC archives.
constexpr std::string_view kInvalidArchive = "Invalid EARC file.";
constexpr std::string_view kSeekFailure = "Seek failure.";

// The last line of a run that no operation's own failure ended: memory ran
// out where a length from a file was no failure (a table that fits its
// archive), or anything else went wrong.
constexpr std::string_view kOutOfMemory = "Out of memory.";
constexpr std::string_view kUnexpectedFailure = "Unexpected failure.";

// After the run, on a console window that is the tool's own alone (a
// double-click), before the window closes; never on a pipe or a file.
constexpr std::string_view kPressAnyKey = "Press any key to close this window.";

}  // namespace message
