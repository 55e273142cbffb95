#pragma once

#include <string_view>

// The tool's lines on standard output, each whole and named once here. They
// are the same as they always were, byte for byte: users' scripts read them,
// so none of them ever changes, and the tests spell each one out in full
// rather than through these names. A line with fields is a template for
// fmt::format, always given as FMT_STRING(stdout_line::kName) so that the
// compiler checks its fields against the arguments; a path is always an
// argument, never part of a template. What the tool tells a person besides
// is in common/messages.h.
//
// Each kind of line stands in a section of its own, an inline namespace:
// its lines are named stdout_line::kName all the same, and
// tests/check-troubleshooting.sh reads the section of the lines of a
// failure whole.
namespace stdout_line {

// The run's ordinary lines: a stage's heading, its description with the
// stage's extension, and the progress line of each of its files.
inline namespace run_lines {

constexpr std::string_view kStageOneHeading = "STAGE 1";
constexpr std::string_view kStageTwoHeading = "STAGE 2";
constexpr std::string_view kDescription = "Processing {} files...";
constexpr std::string_view kProgress = "Processing file {} of {}: {}.";

}  // namespace run_lines

// The lines of a failure, or of a search that found nothing: each a row of
// docs/reference.md's "Lines of a failure".
inline namespace failure_lines {

// The search's lines.
constexpr std::string_view kCannotList = "Could not build wildcard path.";
constexpr std::string_view kNothingInTree =
    "No files found in current directory or subdirectories.";
constexpr std::string_view kNothingMatched = "No files found in root directory or subdirectories.";

// Shared by both stages.
constexpr std::string_view kOpenFailure = "Failed to open file.";
constexpr std::string_view kCreateFailure = "Failed to create output file.";
constexpr std::string_view kReadFailure = "Read failure.";
constexpr std::string_view kWriteFailure = "Write failure.";

// Stage 1: chunked zlib files. zlib's count of the bytes it read goes on
// kTotalIn's line, which begins with a blank.
constexpr std::string_view kChunkMemory = "Not enough memory for chunk.";
constexpr std::string_view kZlibFailure = "ZLIB failure.";
constexpr std::string_view kZlibInitialization = "ZLIB initialization failed.";
constexpr std::string_view kZlibNeedDictionary = "ZLIB need dictionary error.";
constexpr std::string_view kZlibDataError = "ZLIB data error.";
constexpr std::string_view kZlibMemoryError = "ZLIB memory error.";
constexpr std::string_view kZlibStreamError = "ZLIB stream error.";
constexpr std::string_view kZlibWriteError = "ZLIB error writing data.";
constexpr std::string_view kTotalIn = " total_in = {}";

// Stage 2: EARC archives.
constexpr std::string_view kInvalidArchive = "Invalid EARC file.";
constexpr std::string_view kSeekFailure = "Seek failure.";

// The last line of a run that no operation's own failure ended: memory ran
// out where a length from a file was no failure (a table that fits its
// archive), or anything else went wrong.
constexpr std::string_view kOutOfMemory = "Out of memory.";
constexpr std::string_view kUnexpectedFailure = "Unexpected failure.";

}  // namespace failure_lines

}  // namespace stdout_line
