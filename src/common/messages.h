#pragma once

#include <string_view>

// Every text the tool prints, each whole and named once here. A text with
// fields is a template for fmt::format, always given as
// FMT_STRING(message::kName) so that the compiler checks its fields against
// the arguments; a path or a name is always an argument, never part of a
// template, so a brace in it is printed as it stands. Users and their
// scripts read these lines, so the tests spell each one out in full rather
// than through these names.
namespace message {

// The stage driver's lines: a stage's heading, its description with the
// stage's extension, and the progress line of each of its files.
constexpr std::string_view kStageOneHeading = "STAGE 1";
constexpr std::string_view kStageTwoHeading = "STAGE 2";
constexpr std::string_view kDescription = "Processing {} files...";
constexpr std::string_view kProgress = "Processing file {} of {}: {}.";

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

// Standard error: the cause of each failure, after the failure's line or
// lines, with the path concerned where there is one; the two common causes
// add a remedy on a line of its own, as a cause without a path.
constexpr std::string_view kCause = "elixir-unpack: {}: {}";
constexpr std::string_view kCauseWithoutPath = "elixir-unpack: {}";
constexpr std::string_view kRemedyOwnCopy =
    "The folder is protected: copy the game folder to a folder you own, or run the tool as "
    "administrator.";
constexpr std::string_view kRemedyFreeSpace =
    "The disk is full: free some space; unpacked data can take many times the packed size.";

// Reasons by the tool's own rules.
constexpr std::string_view kIsPipe = "it is a named pipe, not a file";
constexpr std::string_view kIsDevice = "it is a device, not a file";
constexpr std::string_view kIsNoFile = "it is not a file";
constexpr std::string_view kIsTheInput = "it is the input file itself";
constexpr std::string_view kIsAnotherInput = "it is a link to another input of this run";
constexpr std::string_view kNameClimbsOut = "the name leads out of its folder";
constexpr std::string_view kNameIsDevice = "the name is a device name on Windows";
constexpr std::string_view kNameIsReserved =
    "the name holds a ':' or only dots and blanks, which Windows reads as something else";
constexpr std::string_view kNameNamesNothing = "the name gives no file of its own";
constexpr std::string_view kNoRoot = "the folder of the tool's executable is unknown";
constexpr std::string_view kNotEnoughMemory = "not enough memory";
constexpr std::string_view kUnnamedError = "an error that the tool has no words for";

// A system error's words, with its number, on Windows; the number alone
// where the system gives no words.
constexpr std::string_view kWindowsError = "{} (Windows error {})";
constexpr std::string_view kWindowsErrorNumber = "(Windows error {})";

// Reasons in the data of a chunked zlib file: the chunk's number and the
// byte where its length begins, then what is wrong with it.
constexpr std::string_view kChunkPastEnd =
    "chunk {} at byte {} claims more bytes than the file holds: {} bytes, of which {} are left";
constexpr std::string_view kChunkInZlib = "chunk {} at byte {}: zlib: {}";
constexpr std::string_view kChunkNeedsMemory =
    "chunk {} at byte {}: not enough memory for its {} bytes";
constexpr std::string_view kAsksForDictionary = "the stream asks for a preset dictionary";

// Reasons in the data of an EARC archive.
constexpr std::string_view kHeaderCut = "the archive's {} bytes end inside its 28-byte header";
constexpr std::string_view kNotEarc = "its first 4 bytes are not the letters EARC";
constexpr std::string_view kLengthUnknown = "the archive's length cannot be told";
constexpr std::string_view kRowCut =
    "the archive's {} bytes end inside row {} of {} of the entry table";
constexpr std::string_view kTablePastEnd =
    "the entry table of {} rows runs to byte {}, past the archive's {} bytes";
constexpr std::string_view kEntry = "entry {}";
constexpr std::string_view kEntryNeedsMemory = "entry {}: not enough memory";
constexpr std::string_view kEntryPastEnd =
    "entry {}'s data run to byte {}, past the archive's {} bytes";
constexpr std::string_view kEntryOutOfReach =
    "entry {}'s data begin at a byte the system cannot reach";
constexpr std::string_view kEntryName = "entry {}'s name \"{}\": {}";

// The verdict, at the end of a run that a person watches: each stage's
// count, joined by ", ", then the bytes written and the seconds taken; or
// how far the stage that failed got.
constexpr std::string_view kDone = "Done: {}, {} written in {:.1f} s.";
constexpr std::string_view kFileDecoded = "{} file decoded";
constexpr std::string_view kFilesDecoded = "{} files decoded";
constexpr std::string_view kArchiveUnpacked = "{} archive unpacked";
constexpr std::string_view kArchivesUnpacked = "{} archives unpacked";
constexpr std::string_view kStopped =
    "Stopped at the failure above: {} of {} {} files were handled; nothing after it was touched.";

// An amount of bytes, its number and its unit ("4.2 GB", "812 B").
constexpr std::string_view kByteAmount = "{} {}";

// The meter of one file's work, in its forms from the widest: the
// percentage of the work, the bytes written, their rate, the time left.
constexpr std::string_view kMeterWithTimeLeft = "{:4} %  {} written  {}/s  {}";
constexpr std::string_view kMeterWithRate = "{:4} %  {} written  {}/s";
constexpr std::string_view kMeterWritten = "{:4} %  {} written";
constexpr std::string_view kMeterPercent = "{:4} %";
constexpr std::string_view kSecondsLeft = "about {} s left";
constexpr std::string_view kMinutesLeft = "about {} min left";
constexpr std::string_view kHoursLeft = "about {} h {} min left";

// After the run, on a console window that is the tool's own alone (a
// double-click), before the window closes; never on a pipe or a file.
constexpr std::string_view kPressAnyKey = "Press any key to close this window.";

}  // namespace message
