#pragma once

#include "common/plural.h"

#include <string_view>

// What the tool tells a person beyond the fixed lines of standard output
// (common/stdout_lines.h), each text whole and named once here: on standard
// error the causes of failures and their remedies, the warnings, the
// verdict and the meter; on a double-click's window its closing prompt; and
// the pieces they are made of. A text with fields is a template for
// fmt::format, always given as FMT_STRING(message::kName) so that the
// compiler checks its fields against the arguments; a path or a name is
// always an argument, never part of a template, so a brace in it is printed
// as it stands. A text whose words follow a count is a Plural, formatted by
// FORMAT_PLURAL. The tests spell each line out in full rather than through
// these names.
//
// Each kind of text stands in a section of its own, an inline namespace:
// its texts are named message::kName all the same, and
// tests/check-troubleshooting.sh reads the section of the lines of a
// failure whole.
namespace message {

// The lines of a failure, of a warning and of a run that ends short of its
// work, or the words such a line is told by: each a row of
// docs/reference.md's "Lines of a failure", which the README's
// Troubleshooting quotes.
inline namespace failure_lines {

// The cause of each failure, after the failure's line or lines, with the
// path concerned where there is one; a cause with a remedy adds it on a line
// of its own, as a cause without a path.
constexpr std::string_view kCause = "elixir-unpack: {}: {}";
constexpr std::string_view kCauseWithoutPath = "elixir-unpack: {}";

// The remedies, each for the causes it fits. Elevation is offered only to a
// process that is not elevated already, in its system's own words
// (kRunAsAdministrator, kRunWithSudo).
constexpr std::string_view kRemedyFolderProtected =
    "the folder is protected: copy the game folder to a folder you own, then run the tool there";
constexpr std::string_view kRemedyFolderProtectedOrElevate =
    "the folder is protected: copy the game folder to a folder you own, or {}";
constexpr std::string_view kRemedyFileProtected =
    "the file is protected: give this user the right to change it, then run again";
constexpr std::string_view kRemedyFileProtectedOrElevate =
    "the file is protected: give this user the right to change it, or {}";
constexpr std::string_view kRemedyFileReadOnly =
    "the file is read-only: clear its Read-only box in its Properties, then run again";
constexpr std::string_view kRemedyFileImmutable =
    "the file is marked immutable: clear the mark (chattr -i, as root), then run again";
// What refuses every user alike, root and administrator too: no elevation
// is offered.
constexpr std::string_view kRemedyFolderImmutable =
    "the folder is marked immutable: clear the mark (chattr -i, as root), then run again";
constexpr std::string_view kRemedyDiskReadOnly =
    "the disk is mounted read-only: remount it writable, or copy the game folder to a writable "
    "disk";
constexpr std::string_view kRemedyDiskWriteProtected =
    "the disk is write-protected: clear its write protection, or copy the game folder to a "
    "writable disk";
constexpr std::string_view kRemedyFileInUse =
    "another program holds this file: close the game and its launcher, then run again";
constexpr std::string_view kRemedyNameRefused =
    "this disk's file system cannot hold that name; unpack on an NTFS or ext4 disk";
constexpr std::string_view kRemedyFreeSpace =
    "the disk is full: free some space; unpacked data can take many times the packed size";
constexpr std::string_view kRemedyMoveAside =
    "move it out of the game's folder (or rename it), then run again";
// An ordinary gzip file that a stage stopped at, and the others of the
// stage's files that begin as gzip files do, each named on a cause line of
// its own, then what to do with them all. The game may read them: they go
// back after the run.
constexpr std::string_view kRemedyMoveGzipAside =
    "move it out of the game's folder (or rename it), run again, then put it back: the game may "
    "read it";
constexpr std::string_view kIsGzipFileToo = "it is an ordinary gzip file too";
constexpr Plural kRemedyMoveGzipFilesToo = {
    "move that file out with it, and put it back after the run too",
    "move those {} files out with it, and put them back after the run too"};
constexpr std::string_view kRemedyRepair =
    "the game's file is damaged or cut short: have the store verify or repair the game's files, "
    "then run again";

// A damaged or cut-short input that another input of the run writes (an
// archive beside one of its folders unpacks into it, its name plus .GZ
// decodes into it): the data's reason, then the input that writes it. The
// store has no such file to repair; the run that wrote it was stopped.
constexpr std::string_view kUnpackedByAnotherInput =
    "{}; this file is what {} unpacks into, so it is probably what a stopped run left";
constexpr std::string_view kDecodedByAnotherInput =
    "{}; this file is what {} decodes into, so it is probably what a stopped run left";
constexpr std::string_view kRemedyDeleteLeftover =
    "delete this file, then run again: the run writes it anew";

// What to do about a name that the tool refuses (text/name_rules.h): an
// input's name that gives its output none, and an archive entry's name, by
// the rule that refuses it. An archive stops at the entry it cannot write.
constexpr std::string_view kRemedyRenameInput =
    "rename the .GZ or .ELIXIR file whose name gives this one, or move it out of the game's "
    "folder, then run again";
constexpr std::string_view kRemedyEntryNotHere =
    "Windows cannot hold that name: this archive cannot be unpacked whole on this system, and the "
    "entries after it were not unpacked; move the archive out of the game's folder to unpack the "
    "other files";
constexpr std::string_view kRemedyEntryClimbsOut =
    "the archive is damaged or hostile: nothing was written outside its folder, and the entries "
    "after it were not unpacked; have the store verify the game's files, and unpack no archive "
    "of unknown origin";
constexpr std::string_view kRemedyEntryNamesNothing =
    "the archive is damaged: the entries after this one were not unpacked; have the store verify "
    "or repair the game's files, then run again";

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

// The reasons that Troubleshooting tells a failure by. In the data of a
// chunked zlib file: the chunk's number and the byte where its length
// begins, then what is wrong with it; kChunkPastEnd by the bytes left.
constexpr std::string_view kNoRoot = "the folder of the tool's executable is unknown";
constexpr std::string_view kIsGzipFile = "it is an ordinary gzip file, not chunked game data";
constexpr std::string_view kNotEarc =
    "it is not a game archive: its first 4 bytes are not the letters EARC";
constexpr std::string_view kChunkInZlib = "chunk {} at byte {}: zlib: {}";
constexpr Plural kChunkPastEnd = {
    "chunk {} at byte {} claims more bytes than the file holds: {} bytes, of which {} is left",
    "chunk {} at byte {} claims more bytes than the file holds: {} bytes, of which {} are left"};

// What a run passed over, told on standard error where it happens, as the
// reason of a cause on the input's path.
constexpr std::string_view kPassedOver =
    "damaged data, passed over: {} lacks the data of chunk {} at byte {} (zlib: {})";
constexpr std::string_view kCutShort =
    "damaged data, cut short: {} lacks the rest of chunk {} at byte {}, which ends before its zlib "
    "stream does";
constexpr std::string_view kSecondStream =
    "data left out: {} lacks what chunk {} at byte {} holds after its zlib stream, a second one "
    "at its byte {}, which is not decoded";
constexpr std::string_view kReplacesEntry = "entry {} replaces entry {} of the same name";

// The verdict, at the end of a run that a person watches, where the run
// passed something over (what, then each stage's count, joined by ", ",
// the bytes written and the time taken), where it stopped at a failure (how
// far the stages got, the one that failed last), or where the tree holds
// nothing to unpack.
constexpr std::string_view kDoneBut = "Done, but {} (see above): {}, {} written {}.";
constexpr std::string_view kStopped =
    "Stopped at the failure above: {}; nothing after it was touched.";

// The verdict names what it is about. A run stopped at a file names that
// file, the outputs it left incomplete, and then what it passed over before;
// each kind of what a run passed over is followed by the inputs it concerns,
// a few by name, and the kinds are joined by "; ".
constexpr std::string_view kStoppedIn =
    "Stopped at the failure above, in {}: {}; nothing after it was touched.";
constexpr std::string_view kItLeftIncomplete = "It left {} incomplete.";
constexpr std::string_view kBeforeIt = "Before it, {} (see above).";

// A run whose stages found nothing because a folder could not be listed is
// not done: the verdict says what it unpacked, which folders could not be
// searched and why (kFoldersNotSearched), and what to do about them.
constexpr std::string_view kSearchFailedNothing = "Nothing was unpacked: {}.";
constexpr std::string_view kSearchFailedPart = "Only part was unpacked, {}, {} written {}: {}.";
constexpr Plural kRemedyUnsearchedFolders = {
    "Give this user the right to read that folder, or move it out of the game's folder, run the "
    "tool, then move it back.",
    "Give this user the right to read those folders, or move them out of the game's folder, run "
    "the tool, then move them back."};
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

}  // namespace failure_lines

// The reasons of the other causes, which docs/reference.md tells in its
// tables of causes, each the REASON of a cause's line.
inline namespace reasons {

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
constexpr std::string_view kNotEnoughMemory = "not enough memory";
constexpr std::string_view kUnnamedError = "an error that the tool has no words for";

// An output whose name is one that the disk gives another input of the run
// besides its own (a Windows 8.3 short name), and that input's path.
constexpr std::string_view kIsAnotherInputByAnotherName =
    "it is another input of this run by another name: {}";

// A Unix socket, which only POSIX keeps in a folder.
constexpr std::string_view kIsSocket = "it is a socket, not a file";

// A system error's words, with its number, on Windows; the number alone
// where the system gives no words.
constexpr std::string_view kWindowsError = "{} (Windows error {})";
constexpr std::string_view kWindowsErrorNumber = "(Windows error {})";

// What a reason in a file's data means for the player, in plain words
// before the detail (a chunk, its byte, zlib's message) that whoever the
// player reports it to reads.
constexpr std::string_view kEndsEarly = "the file ends early: {}";
constexpr std::string_view kNoGameDataOrEndsEarly = "it is no game data, or it ends early: {}";
constexpr std::string_view kDamagedData = "damaged data: {}";

// Reasons in the data of a chunked zlib file, as kChunkPastEnd. A chunk of 1
// byte past the end leaves no byte, which its sentence names.
constexpr std::string_view kChunkOfOneBytePastEnd =
    "chunk {} at byte {} claims more bytes than the file holds: 1 byte, of which none is left";
constexpr std::string_view kChunkNeedsMemory =
    "chunk {} at byte {}: not enough memory for its {} bytes";
constexpr std::string_view kAsksForDictionary = "the stream asks for a preset dictionary";

// Reasons in the data of an EARC archive; kHeaderCut by the archive's
// bytes, kTablePastEnd by the table's rows.
constexpr Plural kHeaderCut = {"the archive's {} byte ends inside its 28-byte header",
                               "the archive's {} bytes end inside its 28-byte header"};
constexpr std::string_view kLengthUnknown = "the archive's length cannot be told";
constexpr std::string_view kRowCut =
    "the archive's {} bytes end inside row {} of {} of the entry table";
constexpr Plural kTablePastEnd = {
    "the entry table of {} row runs to byte {}, past the archive's {} bytes",
    "the entry table of {} rows runs to byte {}, past the archive's {} bytes"};
constexpr std::string_view kEntry = "entry {}";
constexpr std::string_view kEntryNeedsMemory = "entry {}: not enough memory";
constexpr std::string_view kEntryPastEnd =
    "entry {}'s data run to byte {}, past the archive's {} bytes";
constexpr std::string_view kEntryOutOfReach =
    "entry {}'s data begin at a byte the system cannot reach";
constexpr std::string_view kEntryName = "entry {}'s name \"{}\": {}";

}  // namespace reasons

// The run's ordinary lines besides standard output's, each only where a
// person watches.
inline namespace run_lines {

// The verdict of a run that went well: each stage's count, joined by ", ",
// then the bytes written and the time taken.
constexpr std::string_view kDone = "Done: {}, {} written {}.";

// The meter of one stage's work, in its forms from the widest: the
// percentage of the work, the bytes written, their rate, the time left.
constexpr std::string_view kMeterWithTimeLeft = "{:4} %  {} written  {}/s  {}";
constexpr std::string_view kMeterWithRate = "{:4} %  {} written  {}/s";
constexpr std::string_view kMeterWritten = "{:4} %  {} written";
constexpr std::string_view kMeterPercent = "{:4} %";

// The meter's narrower forms that keep the time left: without the rate,
// then with the percentage alone.
constexpr std::string_view kMeterWrittenTimeLeft = "{:4} %  {} written  {}";
constexpr std::string_view kMeterPercentTimeLeft = "{:4} %  {}";

// After the run, on a console window that is the tool's own alone (a
// double-click), before the window closes; never on a pipe or a file.
constexpr std::string_view kPressAnyKey = "Press any key to close this window.";

}  // namespace run_lines

// The pieces that the lines above are made of.
inline namespace pieces {

// The start of every cause line, which shows in the colour of the run's
// outcome where a person watches: red for a failure, yellow for what the run
// passes over.
constexpr std::string_view kCausePrefix = "elixir-unpack:";

// The elevation that a remedy offers, in its system's own words.
constexpr std::string_view kRunAsAdministrator = "run the tool as administrator";
constexpr std::string_view kRunWithSudo = "run the tool with sudo";

// The verdict's pieces: the time taken, each stage's count, how far the
// stages got, and the lists they are joined in. How far a stage got is told
// of its files handled and found: of 1 file found as kHandledOfOne, of more
// (or none) by the files handled, "1 of 12 .GZ files was handled".
constexpr std::string_view kTook = "in {:.1f} s";
constexpr std::string_view kTookUnderATenth = "in under 0.1 s";
constexpr Plural kFilesDecoded = {"{} file decoded", "{} files decoded"};
constexpr Plural kArchivesUnpacked = {"{} archive unpacked", "{} archives unpacked"};
constexpr std::string_view kThen = "{}, then {}";
constexpr std::string_view kHandledOfOne = "{} of 1 {} file was handled";
constexpr Plural kHandledOf = {"{} of {} {} files was handled", "{} of {} {} files were handled"};
constexpr std::string_view kAnd = "{} and {}";

// The verdict's pieces that name files: a kind of what the run passed over
// and the inputs it concerns, the names past the first few counted, the
// kinds apart, a folder and its reason, what an incomplete output holds of
// its whole.
constexpr std::string_view kIn = "{} in {}";
constexpr std::string_view kMore = "{} more";
constexpr std::string_view kKindsApart = "; ";
constexpr std::string_view kWithReason = "{} ({})";
constexpr std::string_view kHeldOf = "{} of {}";

// What a run passed over, as the verdict counts it.
constexpr Plural kChunksPassedOver = {
    "{} chunk could not be decoded and is missing from its file",
    "{} chunks could not be decoded and are missing from their files"};
constexpr Plural kChunksCutShort = {"{} chunk is cut short and its file lacks the rest",
                                    "{} chunks are cut short and their files lack the rest"};
constexpr Plural kChunksWithSecondStream = {"{} chunk holds data that were not decoded",
                                            "{} chunks hold data that were not decoded"};
constexpr Plural kEntriesReplaced = {"{} entry was replaced by a later one of the same name",
                                     "{} entries were replaced by later ones of the same name"};
constexpr Plural kFoldersNotSearched = {
    "the folder {} could not be searched, and each stage that met it found nothing",
    "the folders {} could not be searched, and each stage that met one found nothing"};

// An amount of bytes, its number and its unit ("4.2 GB", "812 B").
constexpr std::string_view kByteAmount = "{} {}";

// The meter's time left.
constexpr std::string_view kSecondsLeft = "about {} s left";
constexpr std::string_view kMinutesLeft = "about {} min left";
constexpr std::string_view kHoursLeft = "about {} h {} min left";

}  // namespace pieces

}  // namespace message
