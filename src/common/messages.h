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
// lines, with the path concerned where there is one; a cause with a remedy
// adds it on a line of its own, as a cause without a path.
constexpr std::string_view kCause = "elixir-unpack: {}: {}";
constexpr std::string_view kCauseWithoutPath = "elixir-unpack: {}";

// The remedies, each for the causes it fits. Elevation is offered only to a
// process that is not elevated already, in its system's own words.
constexpr std::string_view kRemedyFolderProtected =
    "the folder is protected: copy the game folder to a folder you own, then run the tool there";
constexpr std::string_view kRemedyFolderProtectedOrElevate =
    "the folder is protected: copy the game folder to a folder you own, or {}";
constexpr std::string_view kRemedyFileProtected =
    "the file is protected: give this user the right to change it, then run again";
constexpr std::string_view kRemedyFileProtectedOrElevate =
    "the file is protected: give this user the right to change it, or {}";
constexpr std::string_view kRunAsAdministrator = "run the tool as administrator";
constexpr std::string_view kRunWithSudo = "run the tool with sudo";
constexpr std::string_view kRemedyFileReadOnly =
    "the file is read-only: clear its Read-only box in its Properties, then run again";
constexpr std::string_view kRemedyFileImmutable =
    "the file is marked immutable: clear the mark (chattr -i, as root), then run again";
constexpr std::string_view kRemedyFileInUse =
    "another program holds this file: close the game and its launcher, then run again";
constexpr std::string_view kRemedyNameRefused =
    "this disk's file system cannot hold that name; unpack on an NTFS or ext4 disk";
constexpr std::string_view kRemedyFreeSpace =
    "the disk is full: free some space; unpacked data can take many times the packed size";
constexpr std::string_view kRemedyMoveAside =
    "move it out of the game's folder (or rename it), then run again";
constexpr std::string_view kRemedyRepair =
    "the game's file is damaged or cut short: have the store verify or repair the game's files, "
    "then run again";

// A write that found the disk full: the system's words, then what the
// incomplete output holds.
constexpr std::string_view kIncompleteOnFullDisk = "{}; the file stays incomplete, holding {}";

// An output that a failure leaves incomplete, told after the failure's cause
// where that cause does not tell it already (a full disk does): what the
// file holds, of how much where the whole is known (an entry's size), and
// what to do with it. The game may load it as it stands; one whose name the
// tool reads (.GZ, .ELIXIR) would be read first by the next run.
constexpr std::string_view kLeftIncomplete =
    "the file stays incomplete, holding {}; delete it before you start the game, or run the tool "
    "again once the failure above is put right";
constexpr std::string_view kLeftIncompleteByDamage =
    "the file stays incomplete, holding {}; delete it before you start the game, or run the tool "
    "again once the game's files are repaired";
constexpr std::string_view kLeftIncompleteReadAgain =
    "the file stays incomplete, holding {}; delete it before you run the tool again, which would "
    "read it first";
constexpr std::string_view kHeldOf = "{} of {}";

// Reasons by the tool's own rules.
constexpr std::string_view kIsPipe = "it is a named pipe, not a file";
constexpr std::string_view kIsDevice = "it is a device, not a file";
constexpr std::string_view kIsFolder = "it is a folder, not a file";
constexpr std::string_view kIsNoFile = "it is not a file";
constexpr std::string_view kIsTheInput = "it is the input file itself";
constexpr std::string_view kIsAnotherInput = "it is a link to another input of this run";
constexpr std::string_view kNameClimbsOut = "the name leads out of its folder";
constexpr std::string_view kNameIsDevice = "the name is a device name on Windows";
constexpr std::string_view kNameIsReserved =
    "the name holds : * ? \" < > |, a control character or a part of only dots and blanks, "
    "which no Windows file name may hold";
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
constexpr std::string_view kChunkPastEndOneLeft =
    "chunk {} at byte {} claims more bytes than the file holds: {} bytes, of which 1 is left";
constexpr std::string_view kChunkOfOneBytePastEnd =
    "chunk {} at byte {} claims more bytes than the file holds: 1 byte, of which none is left";
constexpr std::string_view kChunkInZlib = "chunk {} at byte {}: zlib: {}";
constexpr std::string_view kChunkNeedsMemory =
    "chunk {} at byte {}: not enough memory for its {} bytes";
constexpr std::string_view kAsksForDictionary = "the stream asks for a preset dictionary";
constexpr std::string_view kIsGzipFile = "it is an ordinary gzip file, not chunked game data";

// Reasons in the data of an EARC archive.
constexpr std::string_view kHeaderCut = "the archive's {} bytes end inside its 28-byte header";
constexpr std::string_view kHeaderCutAtOneByte =
    "the archive's 1 byte ends inside its 28-byte header";
constexpr std::string_view kNotEarc =
    "it is no EARC archive: its first 4 bytes are not the letters EARC";
constexpr std::string_view kLengthUnknown = "the archive's length cannot be told";
constexpr std::string_view kRowCut =
    "the archive's {} bytes end inside row {} of {} of the entry table";
constexpr std::string_view kTablePastEnd =
    "the entry table of {} rows runs to byte {}, past the archive's {} bytes";
constexpr std::string_view kTableOfOneRowPastEnd =
    "the entry table of 1 row runs to byte {}, past the archive's {} bytes";
constexpr std::string_view kEntry = "entry {}";
constexpr std::string_view kEntryNeedsMemory = "entry {}: not enough memory";
constexpr std::string_view kEntryPastEnd =
    "entry {}'s data run to byte {}, past the archive's {} bytes";
constexpr std::string_view kEntryOutOfReach =
    "entry {}'s data begin at a byte the system cannot reach";
constexpr std::string_view kEntryName = "entry {}'s name \"{}\": {}";

// The verdict, at the end of a run that a person watches: each stage's
// count, joined by ", ", then the bytes written and the time taken, after
// what the run passed over where it passed over something; or how far the
// stages got, the one that failed last; or that the tree holds nothing to
// unpack.
constexpr std::string_view kDone = "Done: {}, {} written {}.";
constexpr std::string_view kDoneBut = "Done, but {} (see above): {}, {} written {}.";
constexpr std::string_view kTook = "in {:.1f} s";
constexpr std::string_view kTookUnderATenth = "in under 0.1 s";
constexpr std::string_view kFileDecoded = "{} file decoded";
constexpr std::string_view kFilesDecoded = "{} files decoded";
constexpr std::string_view kArchiveUnpacked = "{} archive unpacked";
constexpr std::string_view kArchivesUnpacked = "{} archives unpacked";
constexpr std::string_view kStopped =
    "Stopped at the failure above: {}; nothing after it was touched.";
constexpr std::string_view kThen = "{}, then {}";
constexpr std::string_view kHandledOfOne = "{} of 1 {} file was handled";
constexpr std::string_view kOneHandledOf = "1 of {} {} files was handled";
constexpr std::string_view kHandledOf = "{} of {} {} files were handled";
constexpr std::string_view kAnd = "{} and {}";

// The verdict names what it is about. A run stopped at a file names that
// file, the outputs it left incomplete, and then what it passed over before;
// each kind of what a run passed over is followed by the inputs it concerns,
// a few by name, and the kinds are joined by "; ".
constexpr std::string_view kStoppedIn =
    "Stopped at the failure above, in {}: {}; nothing after it was touched.";
constexpr std::string_view kItLeftIncomplete = "It left {} incomplete.";
constexpr std::string_view kBeforeIt = "Before it, {} (see above).";
constexpr std::string_view kIn = "{} in {}";
constexpr std::string_view kMore = "{} more";
constexpr std::string_view kKindsApart = "; ";

// A run whose stages found nothing because a folder could not be listed is
// not done: the verdict says what it unpacked, which folders could not be
// searched and why (each "PATH (REASON)"), and what to do about them.
constexpr std::string_view kSearchFailedNothing = "Nothing was unpacked: {}.";
constexpr std::string_view kSearchFailedPart =
    "Only part was unpacked, {}, {} written {}: {}.";
constexpr std::string_view kWithReason = "{} ({})";
constexpr std::string_view kRemedyUnsearchedFolder =
    "Give this user the right to read that folder, or move it out of the game's folder, run the "
    "tool, then move it back.";
constexpr std::string_view kRemedyUnsearchedFolders =
    "Give this user the right to read those folders, or move them out of the game's folder, run "
    "the tool, then move them back.";
constexpr std::string_view kBesides = "Besides, {} (see above).";

// A run that found nothing at all names the folder it searched; one started
// from another working folder says that the tool works on its own.
constexpr std::string_view kNothingToUnpack =
    "Nothing to unpack here: no .GZ or .ELIXIR file lies in {} or below it. Put the tool in the "
    "game's folder and start it there.";
constexpr std::string_view kNothingToUnpackElsewhere =
    "Nothing to unpack in {}, the folder the tool lies in: no .GZ or .ELIXIR file lies there or "
    "below it. The tool works on its own folder, not on the one it was started from: put it in "
    "the game's folder and start it there.";

// What a run passed over, as the verdict counts it.
constexpr std::string_view kChunkPassedOver =
    "{} chunk could not be decoded and is missing from its file";
constexpr std::string_view kChunksPassedOver =
    "{} chunks could not be decoded and are missing from their files";
constexpr std::string_view kChunkCutShort = "{} chunk ends before its stream does";
constexpr std::string_view kChunksCutShort = "{} chunks end before their streams do";
constexpr std::string_view kChunkWithSecondStream =
    "{} chunk holds a second stream that was not decoded";
constexpr std::string_view kChunksWithSecondStream =
    "{} chunks hold a second stream that was not decoded";
constexpr std::string_view kEntryReplaced = "{} entry was replaced by a later one of the same name";
constexpr std::string_view kEntriesReplaced =
    "{} entries were replaced by later ones of the same name";
constexpr std::string_view kFolderNotSearched =
    "the folder {} could not be searched, and each stage that met it found nothing";
constexpr std::string_view kFoldersNotSearched =
    "the folders {} could not be searched, and each stage that met one found nothing";

// What a run passed over, told on standard error where it happens, as the
// reason of a cause on the input's path.
constexpr std::string_view kPassedOver =
    "chunk {} at byte {} was passed over (zlib: {}); {} lacks its data";
constexpr std::string_view kCutShort =
    "chunk {} at byte {} ends before its zlib stream does; {} lacks the rest of that stream";
constexpr std::string_view kSecondStream =
    "chunk {} at byte {} holds a second zlib stream at its byte {}, which is not decoded; {} "
    "lacks its data";
constexpr std::string_view kReplacesEntry = "entry {} replaces entry {} of the same name";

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

// The line that an interrupted run ends with, on standard error, naming the
// output that it leaves incomplete. Where that output's name is one the tool
// reads (.GZ, .ELIXIR), the next run would read it first: it is to go.
constexpr std::string_view kInterrupted =
    "Interrupted while writing {}: that file is incomplete; run the tool again to unpack it whole";
constexpr std::string_view kInterruptedReadAgain =
    "Interrupted while writing {}: that file is incomplete; delete it, then run the tool again";

// The same within a stage, with how far the run got: the stage's number,
// the file's number of the stage's count, then the output.
constexpr std::string_view kInterruptedAt =
    "Interrupted in stage {}, at file {} of {}, while writing {}: that file is incomplete; run the "
    "tool again to unpack it whole";
constexpr std::string_view kInterruptedAtReadAgain =
    "Interrupted in stage {}, at file {} of {}, while writing {}: that file is incomplete; delete "
    "it, then run the tool again";

// After the run, on a console window that is the tool's own alone (a
// double-click), before the window closes; never on a pipe or a file.
constexpr std::string_view kPressAnyKey = "Press any key to close this window.";

}  // namespace message
