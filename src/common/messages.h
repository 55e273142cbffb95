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

// Standard error: the cause of each failure, after the failure's line or
// lines, as "elixir-unpack: PATH: REASON"; the two common causes add a
// remedy on a line of its own.
constexpr std::string_view kCauseStart = "elixir-unpack: ";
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

// Reasons in the data, built with numbers: "chunk 3 at byte 1200: ...".
constexpr std::string_view kChunk = "chunk ";
constexpr std::string_view kEntry = "entry ";
constexpr std::string_view kAtByte = " at byte ";
constexpr std::string_view kChunkPastEnd = " claims more bytes than the file holds: ";
constexpr std::string_view kBytesOfWhich = " bytes, of which ";
constexpr std::string_view kAreLeft = " are left";
constexpr std::string_view kZlibSays = ": zlib: ";
constexpr std::string_view kAsksForDictionary = "the stream asks for a preset dictionary";
constexpr std::string_view kNeedsMemory = ": not enough memory for its ";
constexpr std::string_view kBytes = " bytes";
constexpr std::string_view kArchiveOf = "the archive's ";
constexpr std::string_view kEndInHeader = " bytes end inside its 28-byte header";
constexpr std::string_view kNotEarc = "its first 4 bytes are not the letters EARC";
constexpr std::string_view kOfWord = " of ";
constexpr std::string_view kEndInRow = " bytes end inside row ";
constexpr std::string_view kOfEntryTable = " of the entry table";
constexpr std::string_view kTableOf = "the entry table of ";
constexpr std::string_view kRowsRunTo = " rows runs to byte ";
constexpr std::string_view kLengthUnknown = "the archive's length cannot be told";
constexpr std::string_view kDataRunTo = "'s data run to byte ";
constexpr std::string_view kPastArchive = ", past the archive's ";
constexpr std::string_view kPositionTooFar = "'s data begin at a byte the system cannot reach";
constexpr std::string_view kNameQuoted = "'s name \"";
constexpr std::string_view kNameQuoteEnd = "\": ";

// The verdict, at the end of a run that a person watches.
constexpr std::string_view kDone = "Done: ";
constexpr std::string_view kFileDecoded = " file decoded, ";
constexpr std::string_view kFilesDecoded = " files decoded, ";
constexpr std::string_view kArchiveUnpacked = " archive unpacked, ";
constexpr std::string_view kArchivesUnpacked = " archives unpacked, ";
constexpr std::string_view kWrittenIn = " written in ";
constexpr std::string_view kSecondsEnd = " s.";
constexpr std::string_view kStopped = "Stopped at the failure above: ";
constexpr std::string_view kFilesHandled = " files were handled; nothing after it was touched.";

// After the run, on a console window that is the tool's own alone (a
// double-click), before the window closes; never on a pipe or a file.
constexpr std::string_view kPressAnyKey = "Press any key to close this window.";

}  // namespace message
