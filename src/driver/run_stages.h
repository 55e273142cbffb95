#pragma once

#include "io/run.h"
#include "paths/found_path.h"
#include "platform/console.h"
#include "report/shortfall.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One file of a stage, in the run `run`; false once the operation has
// printed its failure.
using FileOperation = std::function<bool(const FoundPath& file, io::Run& run)>;

// What the verdict says of a stage's files handled: "3 files decoded".
using HandledWords = std::string (*)(std::uint32_t handled);

struct Stage {
  std::string_view heading;    // "STAGE 1"
  std::string_view extension;  // ".GZ": named in the stage's description, searched for
  FileOperation operation;
  HandledWords handled_words = nullptr;  // none: the verdict leaves the stage out
};

// The tool's two stages: decoding .GZ files, then unpacking .ELIXIR archives.
const std::vector<Stage>& production_stages();

// The extensions of the files that `stages` read, for the run.
std::vector<std::string_view> extensions_of(const std::vector<Stage>& stages);

// How far one stage got: the files it found, and those it handled without
// failure.
struct StageTally {
  std::uint32_t found = 0;
  std::uint32_t handled = 0;
  bool operator==(const StageTally& other) const {
    return found == other.found && handled == other.handled;
  }
};

// How far a run got, for its verdict.
struct RunTally {
  std::vector<StageTally> stages;  // per stage that ran, from its search on, in order
  bool stopped = false;            // a file failed, in the last stage that ran
  // The file at work until it is handled: the one that stopped the run,
  // where one did.
  std::string failed_input;
  std::string root;                // the folder that the stages searched
  bool started_elsewhere = false;  // from a working folder other than the root
};

// Runs the stages one after the other, in `run`, over the files found under
// the root; an empty root (the program directory is unknown) is searched by
// no stage. The first file that fails ends the run: false, with nothing
// printed after the failure. `tally` is filled as the run goes, the root
// too.
bool run_stages(const std::string& root, const std::vector<Stage>& stages, RunTally& tally,
                io::Run& run);

// Runs `work` (main's whole run) and yields its result. An exception that
// leaves it ends the run with one line, "Out of memory." for std::bad_alloc
// and "Unexpected failure." for any other, with its cause, and yields false;
// `tally` then says the run stopped.
bool run_reporting_exceptions(const std::function<bool()>& work, RunTally& tally, io::Run& run);

// The line that says how a run of `stages` ended, naming the files it is
// about: "Done: 12 files decoded, 3 archives unpacked, 4.2 GB written in
// 12.3 s.", "Done, but 1 chunk ends before its stream does in PATH (see
// above): ...", "Stopped at the failure above, in PATH: 5 files decoded,
// then 0 of 3 .ELIXIR files were handled; nothing after it was touched. It
// left OUTPUT incomplete.", where a folder could not be searched "Nothing
// was unpacked: the folder PATH (REASON) could not be searched, ..." and
// what to do, or, where nothing was found and every search succeeded,
// "Nothing to unpack here: no .GZ or .ELIXIR file lies in ROOT ...".
// `incomplete` are the outputs that the run left incomplete.
std::string verdict_of(const std::vector<Stage>& stages, const RunTally& tally,
                       const Shortfalls& shortfalls, const std::vector<std::string>& incomplete,
                       std::uint64_t bytes_written, double seconds);

// The colour the verdict shows in where colour shows, by its form: red where
// the run stopped or a failed search left nothing unpacked, yellow where it
// passed something over, unpacked only part or found nothing, green where
// all went well.
platform::Colour verdict_colour(const RunTally& tally, const Shortfalls& shortfalls);
