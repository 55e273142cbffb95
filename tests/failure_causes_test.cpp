// The cause that follows each failure on standard error, one class of
// failure per row, with the failure's lines on standard output as they are.

#include "common/byte_amount.h"
#include "discovery/collect_files.h"
#include "earc/extract_earc_archive.h"
#include "gz/decode_gz_file.h"
#include "platform/process.h"
#include "platform/system_error.h"
#include "report/cause.h"

#include "console_capture.h"
#include "console_lines.h"
#include "fixtures.h"
#include "temp_tree.h"
#include "test_platform.h"
#include "test_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One class of failure: what it sets up below the tree, then the lines it
// prints. `set_up` yields the operation to run, or nothing where this
// machine cannot make the failure (it says why in `skipped`).
struct Expected {
  // What standard output must hold: the failure lines alone, with no word of the cause, which goes
  // to standard error.
  std::vector<std::string> output;
  // What standard error must hold, in this order: the cause, then the remedy where there is one,
  // then the line on an incomplete output where damaged data leaves one.
  std::vector<std::string> errors;
};
struct FailureClass {
  // Ends up in the name of the test, so it must be unique in the table and made of letters, digits
  // and underscores, as GoogleTest demands.
  std::string name;
  // An empty function returned means that the row is skipped. `expected` may be filled here or,
  // where a value is known only after the run, by the operation itself; the test reads it after
  // the operation has returned.
  std::function<std::function<bool()>(const TempTree& tree, Expected& expected,
                                      std::string& skipped)>
      set_up;
};

// Begins each line expected on standard error. The constants below are built from it as the
// program starts, in the order they are written, so it has to stay above them.
const std::string kCause = "elixir-unpack: ";
// The words for gaining more rights, which differ by system. They go only into remedies for a run
// that is not elevated yet.
const std::string kElevate =
    test_platform::kWindowsNames ? "run the tool as administrator" : "run the tool with sudo";
// For a run without elevation there are two ways out: a copy in a folder the user owns, or a run
// with more rights.
const std::string kFolderProtectedOrElevate =
    kCause + "the folder is protected: copy the game folder to a folder you own, or " + kElevate;
// For a run that is elevated already. Offering elevation again would send the user in a circle, so
// only the copy is left.
const std::string kFolderProtected =
    kCause +
    "the folder is protected: copy the game folder to a folder you own, then run the tool there";
// The same choice for an output file that is there and may not be changed: the right to it, or
// elevation.
const std::string kFileProtectedOrElevate =
    kCause + "the file is protected: give this user the right to change it, or " + kElevate;
const std::string kFileImmutable = kCause + kRemedyFileImmutable;
// An immutable mark on Linux stops root as well, so this remedy names the command that clears the
// mark in place of sudo.
const std::string kFolderImmutable =
    kCause + "the folder is marked immutable: clear the mark (chattr -i, as root), then run again";
// Neither wording offers elevation, since a disk that takes no writes refuses every user alike.
const std::string kDiskReadOnly =
    kCause + (test_platform::kWindowsNames
                  ? "the disk is write-protected: clear its write protection, or copy the game "
                    "folder to a writable disk"
                  : "the disk is mounted read-only: remount it writable, or copy the game folder "
                    "to a writable disk");
const std::string kFileInUse =
    kCause + "another program holds this file: close the game and its launcher, then run again";
const std::string kRepair = kCause + kRemedyRepair;
// The line that names an output a failure in the game's data leaves
// incomplete, holding `amount`.
std::string left_by_damage(const std::string& output, const std::string& amount) {
  // Builds the last line for output cut short by bad input. `amount` is what the file holds: "7 B"
  // for a decoded file that got one chunk of 7 bytes, or "0 B of 100 B" for an archive entry,
  // whose full size is known from its row.
  return kCause + output + ": the file stays incomplete, holding " + amount +
         "; delete it before you start the game, or run the tool again once the game's files are "
         "repaired";
}
// For input that only bears the extension and is no game data: a repair of the game would not
// help, as the file is not damaged.
const std::string kMoveAside =
    kCause + "move it out of the game's folder (or rename it), then run again";
// A real gzip file may belong to the game, so here the user is also told to put it back after the
// run.
const std::string kMoveGzipAside =
    kCause +
    "move it out of the game's folder (or rename it), run again, then put it back: the game may "
    "read it";
// For an input that is nothing but its extension: the output's name is the input's without it, so
// the cure is another name for the input.
const std::string kRenameInput =
    kCause +
    "rename the .GZ or .ELIXIR file whose name gives this one, or move it out of the game's "
    "folder, then run again";
// For names that are sound in the archive but that Windows refuses. It speaks of the entries after
// the bad one, because unpacking stops there.
const std::string kEntryNotHere =
    kCause +
    "Windows cannot hold that name: this archive cannot be unpacked whole on this system, and the "
    "entries after it were not unpacked; move the archive out of the game's folder to unpack the "
    "other files";
const std::string kEntryClimbsOut = kCause + kRemedyEntryClimbsOut;
// For an entry name that no system could make a file of, so it is put down to damage, unlike the
// names that only Windows refuses.
const std::string kEntryNamesNothing =
    kCause +
    "the archive is damaged: the entries after this one were not unpacked; have the store verify "
    "or repair the game's files, then run again";
const std::string kFreeSpace =
    kCause + "the disk is full: free some space; unpacked data can take many times the packed size";

// What stays alive for the row's run: a protected folder, a full disk.
std::vector<std::shared_ptr<void>> held;

// Protects the tree's folder "game" for the row's run; null, with the
// reason in `skipped`, where this machine cannot.
std::shared_ptr<test_platform::ProtectedFolder> protect_game_folder(const TempTree& tree,
                                                                    std::string& skipped) {
  auto folder = std::make_shared<test_platform::ProtectedFolder>(tree.path("game"));
  if (!folder->active()) {
    skipped = "this machine cannot protect a folder from this process";
    return nullptr;
  }
  // Without this the protection would end when the row's set_up returns and its own pointer goes.
  // A shared_ptr<void> made from a typed one keeps the typed deleter, so clearing `held` still
  // runs ProtectedFolder's destructor.
  held.push_back(folder);
  return folder;
}

// A small file system mounted on the tree's folder "disk", holding what
// `fill` writes there, then mounted again read-only for the row's run;
// false, with the reason in `skipped`, where this machine cannot.
bool read_only_disk(const TempTree& tree, const std::function<void()>& fill, std::string& skipped) {
  if (test_platform::kWindowsNames) {
    // Wine's answer to EROFS is ERROR_ACCESS_DENIED, that of a protected
    // folder; ReadOnlyDiskError below gives Windows' own.
    skipped =
        "Wine reports a read-only Linux mount as access denied, not as a write-protected "
        "medium";
    return false;
  }
  // The folder has to be there before anything can be mounted on it.
  tree.make_directory("disk");
  const std::string folder = tree.path("disk");
  if (!test_platform::mount_scratch_file_system(folder)) {
    skipped = "this process may not mount a file system";
    return false;
  }
  // A shared_ptr with a null pointer still calls its deleter when the last owner goes, so this one
  // serves only to unmount. It is stored before the files are written, so that the unmount also
  // happens when the second mount fails. The path is captured by value, as `folder` ends with this
  // function.
  held.push_back(
      std::shared_ptr<void>(nullptr, [folder](void*) { test_platform::unmount(folder); }));
  // The files must be written between the two mounts: written earlier, they would be hidden below
  // the mounted file system, and later the disk would refuse them.
  fill();
  if (!test_platform::remount_read_only(folder)) {
    skipped = "this process may not mount a file system again read-only";
    return false;
  }
  return true;
}

// The system's own text for the error, so that the rows do not depend on its wording.
std::string read_only_disk_reason() {
  return platform::text_of(platform::SystemError{test_platform::kReadOnlyDiskError});
}

// Built once, on the first call, and shared after that. Building the table runs none of its set_up
// functions; each runs only in its own test, against that test's tree.
const std::vector<FailureClass>& failure_classes() {
  static const std::vector<FailureClass> classes = {
      {"ProtectedFolderStageOneNotElevated",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         tree.make_directory("game");
         // Written before the folder is protected, since afterwards this process could not put the
         // input there either.
         tree.write_file("game/music.pak.GZ", chunked_file_of({"music"}));
         const auto folder = protect_game_folder(tree, skipped);
         if (!folder) return {};
         // The cause names the output that could not be made, game/music.pak, and not the input.
         // The remedy depends on how the helper protected the folder: by an immutable mark or by
         // rights.
         expected = {{kCreateFailure},
                     {kCause + tree.path("game/music.pak") + ": " + folder->reason(),
                      folder->immutable() ? kFolderImmutable : kFolderProtectedOrElevate}};
         // Copied into the operation by value, because the operation runs after set_up has
         // returned.
         const std::string path = tree.path("game/music.pak.GZ");
         return [path] {
           // The argument says whether the run counts as elevated, so a row can test either remedy
           // whatever rights the test process has.
           TestRun run(false);
           return decode_gz_file(path, run);
         };
       }},
      {"ProtectedFolderStageTwoFolderNotMadeElevated",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         tree.make_directory("game");
         tree.write_file("game/sound.ELIXIR", earc_archive({{"a.wav", "data"}}));
         const auto folder = protect_game_folder(tree, skipped);
         if (!folder) return {};
         // Stage 2 fails a step earlier than the writing of a.wav: the folder game/sound, named
         // after the archive, cannot be made, so the cause names that folder.
         expected = {{kCreateFailure},
                     {kCause + tree.path("game/sound") + ": " + folder->reason(),
                      folder->immutable() ? kFolderImmutable : kFolderProtected}};
         const std::string path = tree.path("game/sound.ELIXIR");
         return [path] {
           // Counted as elevated, so the remedy leaves out the administrator and sudo.
           TestRun run(true);
           return extract_earc_archive(path, run);
         };
       }},
      // As the user runs it, on Linux: the system's own answer to whether
      // the run is elevated, asked as that user. Root is offered no sudo.
      {"UnwritableFolderAsAUserNotRoot",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         // Comes first because the operation works in the tree as a user who is not root, who must
         // be able to reach it.
         tree.open_to_every_user();
         tree.make_directory("game");
         tree.write_file("game/music.pak.GZ", chunked_file_of({"music"}));
         auto folder = std::make_shared<test_platform::UnwritableFolder>(tree.path("game"));
         if (!folder->active()) {
           skipped = folder->why_not();
           return {};
         }
         held.push_back(folder);
         expected = {{kCreateFailure},
                     {kCause + tree.path("game/music.pak") + ": " + folder->reason(),
                      kFolderProtectedOrElevate}};
         const std::string path = tree.path("game/music.pak.GZ");
         return [path] {
           // Asked inside the operation, not in set_up, so the answer is that of the user the run
           // has by then. The remedy expected above offers elevation, so the answer must be no.
           TestRun run(platform::runs_elevated());
           return decode_gz_file(path, run);
         };
       }},
      // Root is refused by an immutable folder as any user is.
      {"ImmutableFolderAsRoot",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         // Checked before anything is made, as no other user's run could show what root is told.
         if (!test_platform::kRunsAsRoot) {
           skipped = "only a run as Linux's root is one as root";
           return {};
         }
         tree.make_directory("game");
         tree.write_file("game/sound.ELIXIR", earc_archive({{"a.wav", "data"}}));
         const auto folder = protect_game_folder(tree, skipped);
         if (!folder) return {};
         // The immutable remedy is expected without a look at immutable(), unlike in the rows
         // above: rights alone do not keep root out of a folder.
         expected = {{kCreateFailure},
                     {kCause + tree.path("game/sound") + ": " + folder->reason(),
                      kFolderImmutable}};
         const std::string path = tree.path("game/sound.ELIXIR");
         return [path] {
           TestRun run(platform::runs_elevated());
           return extract_earc_archive(path, run);
         };
       }},
      // A read-only disk refuses root and the administrator too: no
      // elevation is offered, in either stage.
      {"ReadOnlyDiskStageOneNotElevated",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         // Only described here: read_only_disk calls it once the file system is mounted. Capturing
         // the tree by reference is enough, since the call is over before set_up returns.
         const auto fill = [&tree] {
           tree.write_file("disk/music.pak.GZ", chunked_file_of({"music"}));
         };
         if (!read_only_disk(tree, fill, skipped)) return {};
         // The run counts as not elevated, the very case in which a protected folder would bring
         // the offer of sudo. The read-only disk must be told apart from it by its error.
         expected = {{kCreateFailure},
                     {kCause + tree.path("disk/music.pak") + ": " + read_only_disk_reason(),
                      kDiskReadOnly}};
         const std::string path = tree.path("disk/music.pak.GZ");
         return [path] {
           TestRun run(false);
           return decode_gz_file(path, run);
         };
       }},
      {"ReadOnlyDiskStageTwoFolderNotMade",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         const auto fill = [&tree] {
           tree.write_file("disk/sound.ELIXIR", earc_archive({{"a.wav", "data"}}));
         };
         if (!read_only_disk(tree, fill, skipped)) return {};
         // As in stage 1, though here it is the making of a folder that the disk refuses, not that
         // of a file.
         expected = {{kCreateFailure},
                     {kCause + tree.path("disk/sound") + ": " + read_only_disk_reason(),
                      kDiskReadOnly}};
         const std::string path = tree.path("disk/sound.ELIXIR");
         return [path] {
           TestRun run(false);
           return extract_earc_archive(path, run);
         };
       }},
      {"ReadOnlyDiskOutputThere",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         const auto fill = [&tree] {
           tree.write_file("disk/a.GZ", chunked_file_of({"new"}));
           // With the output there already, the failure comes from opening a file for change and
           // not from making one. The remedy must still be about the disk, not about a protected
           // file.
           tree.write_file("disk/a", "kept");
         };
         if (!read_only_disk(tree, fill, skipped)) return {};
         expected = {{kCreateFailure},
                     {kCause + tree.path("disk/a") + ": " + read_only_disk_reason(),
                      kDiskReadOnly}};
         const std::string path = tree.path("disk/a.GZ");
         return [path] {
           TestRun run(false);
           return decode_gz_file(path, run);
         };
       }},
      {"FullDisk",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         tree.make_directory("disk");
         auto disk = std::make_shared<test_platform::FullDisk>(tree.path("disk/"), "big");
         if (!disk->active()) {
           skipped = "this machine gives this process no full disk";
           return {};
         }
         held.push_back(disk);
         // A megabyte of zero bytes, 1 << 20 or 1048576 of them, packs very small. So the input
         // finds room on a disk that its output overfills.
         tree.write_file("disk/big.GZ", chunked_file({zlib_stream(std::string(1 << 20, '\0'))}));
         const std::string output = tree.path("disk/big");
         const std::string path = tree.path("disk/big.GZ");
         const std::string reason = disk->reason();
         // `expected` is captured by reference, because its text holds a byte count that is known
         // only after the run. It lives in the test body, which outlasts the operation, and is
         // compared only after that.
         return [path, output, reason, &expected] {
           const bool result = decode_gz_file(path);
           // What the partial file holds, where the disk is a small one.
           const std::uint64_t held_bytes =
               test_platform::kWritesToDevices
                   ? 0
                   : std::filesystem::file_size(test_platform::file_path(output));
           // The first line on standard output is the write error, followed by the general zlib
           // failure. On standard error the cause carries both the system's reason and the size of
           // the partial file, so no separate line on incomplete output follows.
           expected = {{"ZLIB error writing data.", kZlibFailure},
                       {kCause + output + ": " + reason + "; the file stays incomplete, holding " +
                            byte_amount(held_bytes),
                        kFreeSpace}};
           return result;
         };
       }},
      {"ProtectedOutputFile",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         // The output is in place with other content and protected, while its folder is not: the
         // remedy must speak of the file.
         tree.write_file("a.GZ", chunked_file_of({"new"}));
         tree.write_file("a", "kept");
         auto file = std::make_shared<test_platform::ProtectedFile>(tree.path("a"));
         if (!file->active()) {
           skipped = "this machine cannot protect a file from this process";
           return {};
         }
         held.push_back(file);
         expected = {{kCreateFailure},
                     {kCause + tree.path("a") + ": " + file->reason(),
                      file->immutable() ? kFileImmutable : kFileProtectedOrElevate}};
         const std::string path = tree.path("a.GZ");
         return [path] {
           TestRun run(false);
           return decode_gz_file(path, run);
         };
       }},
      {"OutputHeldByAnotherProgram",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         // The existing output stays open in this process while the tool tries to write it, which
         // stands in for a game that is still running.
         tree.write_file("z.GZ", chunked_file_of({"new"}));
         tree.write_file("z", "held");
         auto file = std::make_shared<test_platform::HeldFile>(tree.path("z"));
         if (!file->active()) {
           skipped = "this system has no opens that share nothing";
           return {};
         }
         held.push_back(file);
         expected = {{kCreateFailure},
                     {kCause + tree.path("z") + ": " + file->reason(), kFileInUse}};
         const std::string path = tree.path("z.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"FolderInTheOutputsPlace",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         tree.write_file("x.GZ", chunked_file_of({"x"}));
         tree.make_directory("x");
         // One line only: the reason already says what is in the way, and no remedy follows.
         expected = {{kCreateFailure}, {kCause + tree.path("x") + ": it is a folder, not a file"}};
         const std::string path = tree.path("x.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"PipeInTheOutputsPlace",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         tree.write_file("y.GZ", chunked_file_of({"y"}));
         // Opening a pipe for writing normally waits until someone reads from it. The tool has to
         // see what stands there before it opens it, or this row would hang.
         if (!test_platform::make_pipe(tree.path("y"))) {
           skipped = "this platform makes no named pipes";
           return {};
         }
         expected = {{kCreateFailure},
                     {kCause + tree.path("y") + ": it is a named pipe, not a file"}};
         const std::string path = tree.path("y.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"SocketInTheOutputsPlace",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         tree.write_file("s.GZ", chunked_file_of({"s"}));
         if (!test_platform::make_socket(tree.path("s"))) {
           skipped = "this platform keeps no Unix sockets in folders";
           return {};
         }
         // The reason names the kind of thing found, as for the folder and the pipe above, again
         // without a remedy.
         expected = {{kCreateFailure}, {kCause + tree.path("s") + ": it is a socket, not a file"}};
         const std::string path = tree.path("s.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"DamagedChunkAfterDecodedData",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         const std::string first = zlib_stream("decoded");
         // The data of chunk 2 are sound and only the checksum at their end is wrong, so zlib
         // notices after it has read the whole stream. That is why total_in below equals the full
         // length of the damaged stream.
         const std::string damaged = with_wrong_check(zlib_stream(std::string(1000, 'x')));
         tree.write_file("d.GZ", chunked_file({first, damaged}));
         // Chunk 2 begins at its length field, after the 4 length bytes and the data of chunk 1:
         // with a first stream of 15 bytes, at byte 19. The output holds "7 B", the letters of
         // "decoded", and none of the 1000 bytes of the damaged chunk.
         expected = {{" total_in = " + std::to_string(damaged.size()), kZlibDataError,
                      kZlibFailure},
                     {kCause + tree.path("d.GZ") + ": damaged data: chunk 2 at byte " +
                          std::to_string(4 + first.size()) + ": zlib: incorrect data check",
                      kRepair, left_by_damage(tree.path("d"), "7 B")}};
         const std::string path = tree.path("d.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"ChunkLengthPastTheEnd",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         const std::string first = zlib_stream("decoded");
         // The length says 100, but only the 5 bytes of "short" follow. The claim is reported
         // together with what is left, and chunk 1 stays written.
         tree.write_file("c.GZ", chunked_file({first}) + be32(100) + "short");
         expected = {{kReadFailure},
                     {kCause + tree.path("c.GZ") + ": the file ends early: chunk 2 at byte " +
                          std::to_string(4 + first.size()) +
                          " claims more bytes than the file holds: 100 bytes, of which 5 are left",
                      kRepair, left_by_damage(tree.path("c"), "7 B")}};
         const std::string path = tree.path("c.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      // A count of 1 in a reason takes the singular, as "1 is left" here.
      {"ChunkLengthPastTheEndWithOneByteLeft",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         const std::string first = zlib_stream("decoded");
         tree.write_file("c.GZ", chunked_file({first}) + be32(100) + "s");
         expected = {{kReadFailure},
                     {kCause + tree.path("c.GZ") + ": the file ends early: chunk 2 at byte " +
                          std::to_string(4 + first.size()) +
                          " claims more bytes than the file holds: 100 bytes, of which 1 is left",
                      kRepair, left_by_damage(tree.path("c"), "7 B")}};
         const std::string path = tree.path("c.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"ChunkLengthPastTheEndWithNoByteLeft",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         const std::string first = zlib_stream("decoded");
         // The file ends right after a length field, so 0 bytes are left. Zero takes the plural,
         // "0 are left".
         tree.write_file("c.GZ", chunked_file({first}) + be32(100));
         expected = {{kReadFailure},
                     {kCause + tree.path("c.GZ") + ": the file ends early: chunk 2 at byte " +
                          std::to_string(4 + first.size()) +
                          " claims more bytes than the file holds: 100 bytes, of which 0 are left",
                      kRepair, left_by_damage(tree.path("c"), "7 B")}};
         const std::string path = tree.path("c.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"ChunkOfOneBytePastTheEnd",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         const std::string first = zlib_stream("decoded");
         // A claim of one byte with nothing behind it: here the reason changes its words to "1
         // byte, of which none is left".
         tree.write_file("c.GZ", chunked_file({first}) + be32(1));
         expected = {{kReadFailure},
                     {kCause + tree.path("c.GZ") + ": the file ends early: chunk 2 at byte " +
                          std::to_string(4 + first.size()) +
                          " claims more bytes than the file holds: 1 byte, of which none is left",
                      kRepair, left_by_damage(tree.path("c"), "7 B")}};
         const std::string path = tree.path("c.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"GzipFileNamedGz",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // A gzip header read as a chunk length would only look like a file that ends early. The
         // tool must know it by its first bytes and say what it is.
         tree.write_file("changelog.gz", gzip_stream("an ordinary gzip file"));
         expected = {{kReadFailure},
                     {kCause + tree.path("changelog.gz") +
                          ": it is an ordinary gzip file, not chunked game data",
                      kMoveGzipAside}};
         const std::string path = tree.path("changelog.gz");
         return [path] { return decode_gz_file(path); };
       }},
      {"FirstLengthPastTheEnd",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // 1F 8B alone begins no gzip file: its method byte is no 08.
         tree.write_file("c.GZ", std::string("\x1F\x8B\x07\x00", 4) + " is not game data");
         // The first four bytes, read as a big-endian length, are 0x1F8B0700, or 529204992, and
         // the text behind them has 17 bytes. As no chunk came before, the file may not be game
         // data at all, so the remedy is to move it and no incomplete output is named.
         expected = {{kReadFailure},
                     {kCause + tree.path("c.GZ") +
                          ": it is no game data, or it ends early: chunk 1 at byte 0 claims more "
                          "bytes than the file holds: 529204992 "
                          "bytes, of which 17 are left",
                      kMoveAside}};
         const std::string path = tree.path("c.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"EntryPastTheArchivesEnd",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // The header takes 28 bytes and the row 56, so the entry's data begin at byte 84. Its 100
         // bytes would run to 184, but with ten bytes of data the file ends at 94. The output is
         // made all the same and stays empty, "0 B of 100 B": the ten bytes that are there are not
         // written.
         tree.write_file("e.ELIXIR", earc_header(56, 1) + earc_row(100, "a.txt") + "ten bytes!");
         expected = {
             {kReadFailure},
             {kCause + tree.path("e.ELIXIR") +
                  ": the file ends early: entry 1's data run to byte 184, past the archive's "
                  "94 bytes",
              kRepair, left_by_damage(tree.path("e/a.txt"), "0 B of 100 B")}};
         const std::string path = tree.path("e.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"NoArchive",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // These 22 bytes are also fewer than a header's 28. The row shows that wrong letters are
         // reported before a short header, as the remedy differs: move the file, not repair the
         // game.
         tree.write_file("notes.ELIXIR", "some notes, no archive");
         expected = {{kInvalidArchive},
                     {kCause + tree.path("notes.ELIXIR") +
                          ": it is not a game archive: its first 4 bytes are not the letters EARC",
                      kMoveAside}};
         const std::string path = tree.path("notes.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"ArchiveCutInItsHeader",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // The letters are right and the file stops after 8 bytes. The length is given because the
         // literal holds zero bytes, at which a plain string would end. No output is named as
         // incomplete, since none was begun.
         tree.write_file("e.ELIXIR", std::string("EARC\x00\x00\x00\x00", 8));
         expected = {{kReadFailure},
                     {kCause + tree.path("e.ELIXIR") +
                          ": the file ends early: the archive's 8 bytes end inside its 28-byte "
                          "header",
                      kRepair}};
         const std::string path = tree.path("e.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"ArchiveOfOneByte",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // Too short even for the four letters, yet it counts as a file that ends early and not as
         // a wrong kind of file. The reason takes the singular, "1 byte ends".
         tree.write_file("e.ELIXIR", "E");
         expected = {
             {kReadFailure},
             {kCause + tree.path("e.ELIXIR") +
                  ": the file ends early: the archive's 1 byte ends inside its 28-byte header",
              kRepair}};
         const std::string path = tree.path("e.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"EntryTableOfOneRowPastTheArchivesEnd",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // A header that announces one row, and nothing after it: the table would run to 28 + 56 =
         // 84, but the file ends at 28.
         tree.write_file("e.ELIXIR", earc_header(0, 1));
         expected = {{kReadFailure},
                     {kCause + tree.path("e.ELIXIR") +
                          ": the file ends early: the entry table of 1 row runs to byte 84, past "
                          "the archive's 28 bytes",
                      kRepair}};
         const std::string path = tree.path("e.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"EntryCountPastTheArchivesEnd",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // The largest count a 32-bit field can hold: 4294967295 rows of 56 bytes and the 28 of
         // the header end at byte 240518168548. That sum does not fit in 32 bits; if it wrapped
         // around, the table could seem to lie inside the file's 88 bytes.
         tree.write_file("e.ELIXIR", earc_header(0, 0xFFFFFFFF) + earc_row(4, "a.txt") + "data");
         expected = {{kReadFailure},
                     {kCause + tree.path("e.ELIXIR") +
                          ": the file ends early: the entry table of 4294967295 rows runs to byte "
                          "240518168548, past the "
                          "archive's 88 bytes",
                      kRepair}};
         const std::string path = tree.path("e.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"EscapingEntryName",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // The archive sits one folder down, so a name that climbs out of game/e would still land
         // inside the tree, where the test's last loop looks for it.
         tree.make_directory("game");
         tree.write_file("game/e.ELIXIR", earc_archive({{"../escaped", "data"}}));
         // The cause names the archive and quotes the entry's number and name, since the output
         // path itself is what was refused.
         expected = {{kCreateFailure},
                     {kCause + tree.path("game/e.ELIXIR") +
                          ": entry 1's name \"../escaped\": the name leads out of its folder",
                      kEntryClimbsOut}};
         const std::string path = tree.path("game/e.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"PipeAsInput",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         // The input itself is a pipe here. Opening it to read would wait for a writer, so it must
         // be refused by its kind, with the line for a failed open.
         if (!test_platform::make_pipe(tree.path("p.GZ"))) {
           skipped = "this platform makes no named pipes";
           return {};
         }
         expected = {{kOpenFailure},
                     {kCause + tree.path("p.GZ") + ": it is a named pipe, not a file"}};
         const std::string path = tree.path("p.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"OutputThatIsItsInput",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         tree.write_file("x.GZ", chunked_file_of({"x"}));
         // Both names now lead to one file. Opening x for writing would empty x.GZ before it was
         // read, so the tool has to compare the files and not just their names.
         if (!test_platform::create_hard_link(tree.path("x.GZ"), tree.path("x"))) {
           skipped = "the file system has no hard links";
           return {};
         }
         expected = {{kCreateFailure}, {kCause + tree.path("x") + ": it is the input file itself"}};
         const std::string path = tree.path("x.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"DeviceNameOnWindows",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         // Only Windows keeps such names for devices. Elsewhere the entry would unpack and there
         // would be no failure to look at.
         if (!test_platform::kWindowsNames) {
           skipped = "CON is an ordinary name here";
           return {};
         }
         tree.write_file("n.ELIXIR", earc_archive({{"CON", "data"}}));
         expected = {{kCreateFailure},
                     {kCause + tree.path("n.ELIXIR") +
                          ": entry 1's name \"CON\": the name is a device name on Windows",
                      kEntryNotHere}};
         const std::string path = tree.path("n.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"CharacterThatWindowsRefusesInAnEntryName",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         // As above, a row for Windows alone: on other systems a question mark may stand in a file
         // name.
         if (!test_platform::kWindowsNames) {
           skipped = "a?b.txt is an ordinary name here";
           return {};
         }
         tree.write_file("q.ELIXIR", earc_archive({{"a?b.txt", "data"}}));
         expected = {{kCreateFailure},
                     {kCause + tree.path("q.ELIXIR") +
                          ": entry 1's name \"a?b.txt\": the name holds : * ? \" < > |, a control "
                          "character or a part of only dots and blanks, which no Windows file name "
                          "may hold",
                      kEntryNotHere}};
         const std::string path = tree.path("q.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"EntryNameEndingInABackslash",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // The name is "new" with one backslash. There is no skip here, so a backslash has to end
         // a folder's name on every system, even where it could be a letter of a file name.
         tree.write_file("s.ELIXIR", earc_archive({{"new\\", "data"}}));
         expected = {{kCreateFailure},
                     {kCause + tree.path("s.ELIXIR") +
                          ": entry 1's name \"new\\\": the name gives no file of its own",
                      kEntryNamesNothing}};
         const std::string path = tree.path("s.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"EntryNameEndingInASlash",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         // The same with the other separator: nothing is left after it to name a file, so the
         // entry is refused and no folder takes its place.
         tree.write_file("s.ELIXIR", earc_archive({{"new/", "data"}}));
         expected = {{kCreateFailure},
                     {kCause + tree.path("s.ELIXIR") +
                          ": entry 1's name \"new/\": the name gives no file of its own",
                      kEntryNamesNothing}};
         const std::string path = tree.path("s.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      // The entries after a refused one are not unpacked, as its remedy says.
      {"EntriesAfterAnEscapingNameAreNotUnpacked",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         tree.write_file("e.ELIXIR",
                         earc_archive({{"first", "1"}, {"../escaped", "2"}, {"third", "3"}}));
         expected = {{kCreateFailure},
                     {kCause + tree.path("e.ELIXIR") +
                          ": entry 2's name \"../escaped\": the name leads out of its folder",
                      kEntryClimbsOut}};
         const std::string path = tree.path("e.ELIXIR");
         // These checks belong to this row alone, so they are made in the operation, right after
         // the unpacking: the entry before the refused one is there, the one after it is not.
         return [path, &tree] {
           const bool result = extract_earc_archive(path);
           EXPECT_TRUE(tree.exists("e/first"));
           EXPECT_FALSE(tree.exists("e/third"));
           return result;
         };
       }},
      // A file named ".GZ" or ".ELIXIR" leaves its output no name.
      {"InputWhoseNameGivesItsOutputNone",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         tree.make_directory("game");
         // With the extension taken off, the output path is just "game/", a folder. The cause
         // shows that path, and the remedy speaks of the input, whose name is what has to change.
         tree.write_file("game/.GZ", chunked_file_of({"x"}));
         expected = {{kCreateFailure},
                     {kCause + tree.path("game/") + ": the name gives no file of its own",
                      kRenameInput}};
         const std::string path = tree.path("game/.GZ");
         return [path] { return decode_gz_file(path); };
       }},
      {"ArchiveWhoseNameGivesItsFolderNone",
       [](const TempTree& tree, Expected& expected, std::string&) -> std::function<bool()> {
         tree.make_directory("game");
         // The archive's folder would likewise be "game/" itself. The name is refused, so a.txt is
         // not unpacked among the files beside the archive.
         tree.write_file("game/.ELIXIR", earc_archive({{"a.txt", "data"}}));
         expected = {{kCreateFailure},
                     {kCause + tree.path("game/") + ": the name gives no file of its own",
                      kRenameInput}};
         const std::string path = tree.path("game/.ELIXIR");
         return [path] { return extract_earc_archive(path); };
       }},
      {"FolderThatCannotBeListed",
       [](const TempTree& tree, Expected& expected, std::string& skipped) -> std::function<bool()> {
         tree.make_directory("locked");
         auto denied = std::make_shared<test_platform::ListingDenied>(tree.path("locked/"));
         if (!denied->active()) {
           skipped = "this process cannot be kept from listing a folder";
           return {};
         }
         held.push_back(denied);
         // The search starts at the root, but the cause names the folder below it that could not
         // be read. The reason stands alone, without a remedy.
         expected = {{kCannotList}, {kCause + tree.path("locked/") + ": Permission denied"}};
         const std::string root = tree.root();
         return [root] {
           PathList paths;
           TestRun run;
           // No file needs to match ".GZ" for this failure: a folder that cannot be listed is
           // enough to make the search return false.
           return collect_files(".GZ", root, paths, run);
         };
       }},
  };
  return classes;
}

// One test per row of the table. The fixture only makes sure that nothing a row holds lasts into
// the next one.
class FailureCauses : public testing::TestWithParam<FailureClass> {
 protected:
  // Covers the tests that leave their body early, such as a skipped row that had already mounted
  // its disk; clearing twice does no harm.
  void TearDown() override { held.clear(); }
};

TEST_P(FailureCauses, CauseFollowsTheUnchangedFailureLines) {
  // Nothing lands in the tree's folder beyond what the row made: an
  // escaping name is looked for everywhere in it.
  const TempTree tree;
  Expected expected;
  std::string skipped;
  // From here on the row's protection, mount or open file is in force, kept up by `held` until it
  // is cleared below.
  const std::function<bool()> operation = GetParam().set_up(tree, expected, skipped);
  // Leaves the test body at once, so the checks below run only for a failure that this machine
  // could make.
  if (!operation) GTEST_SKIP() << skipped;
  const Reported<bool> reported = run_reported(operation);
  // Must come before the tree is listed and removed, since a protected or mounted folder could
  // stand in the way of both. TearDown would be too late, because `tree` is destroyed at the end
  // of this body. The captured lines are held in `reported` and need none of it.
  held.clear();
  EXPECT_FALSE(reported.result);
  // Checked apart from standard error, so a cause that strayed into standard output would fail
  // here.
  EXPECT_EQ(reported.output, lines(expected.output));
  EXPECT_EQ(reported.errors, lines(expected.errors));
  for (const std::string& entry : tree.listing()) {
    EXPECT_EQ(entry.find("escaped"), std::string::npos) << entry;
  }
}

// The system's own error for a read-only disk, as a write in each stage
// meets it, whatever stands at the path: no elevation is offered, which
// could not help.
TEST(ReadOnlyDiskError, GetsItsRemedyWithoutElevation) {
  const TempTree tree;
  // One path is a file that is there, the other names nothing, so the remedy cannot rest on what
  // is found at the path.
  tree.write_file("a", "kept");
  // Made from the error number, without a disk, so it runs on each system, also where the rows
  // with a real read-only mount are skipped.
  const platform::SystemError error{test_platform::kReadOnlyDiskError};
  for (const std::string& path : {tree.path("a"), tree.path("new")}) {
    EXPECT_EQ(
        cause_lines(system_cause(path, error, true), false),
        (std::vector<std::string>{kCause + path + ": " + platform::text_of(error), kDiskReadOnly}));
  }
}

// Makes a test of each row, skipped or not, so a new failure needs only a new row in the table.
INSTANTIATE_TEST_SUITE_P(Table, FailureCauses, testing::ValuesIn(failure_classes()),
                         [](const testing::TestParamInfo<FailureClass>& row) {
                           // Names each test after its row; by default GoogleTest would only
                           // number them, and a number would shift with each row put in before it.
                           return row.param.name;
                         });

}  // namespace
