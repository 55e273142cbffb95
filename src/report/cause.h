#pragma once

#include "common/remedy.h"
#include "platform/fs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Why a failure happened, in the words a person reads on standard error
// after the failure's own line: every cause the stages give is made here or
// from a template of common/messages.h.

// Why a failure happened: the path concerned (none for the run as a whole),
// the system's refusal where the system refused, the tool's own reason
// otherwise, and what the user can do about it. The system's error turns
// into its words only when the cause is told (cause_lines).
struct Cause {
  Cause() = default;
  // A cause in the tool's own words.
  Cause(std::string concerned, std::string words, Remedy what_to_do = Remedy::none)
      : path(std::move(concerned)), reason(std::move(words)), remedy(what_to_do) {}
  // The system's refusal.
  Cause(std::string concerned, platform::SystemError refusal, Remedy what_to_do)
      : path(std::move(concerned)), remedy(what_to_do), error(refusal) {}

  std::string path;
  std::string reason;  // where `error` failed, words that stand in place of the system's
  Remedy remedy = Remedy::none;
  platform::SystemError error;
};

// A failure as its operation gives it back, for the stage to print: its
// lines on standard output, in their order ("ZLIB data error.", then "ZLIB
// failure."), then its cause on standard error.
struct Failure {
  std::vector<std::string> lines;
  Cause cause;
};

// A failure of one line.
Failure failure_of(std::string_view line, Cause cause);

// The system's refusal of a call on `path`. A refused or full write gets the
// remedy that fits what refused it (platform::write_refusal_of), decided
// now; `writing` tells a write (creating, emptying, writing, closing an
// output) from a read.
Cause system_cause(const std::string& path, platform::SystemError error, bool writing);
// The same for a write where what stands at `path` is known already.
Cause write_cause(const std::string& path, platform::SystemError error,
                  std::optional<platform::FileKind> there);

// Why a file of this kind is neither read nor written: it is no file on
// disk.
std::string_view refusal_of_kind(platform::FileKind kind);

// Why an input cannot be read: the system refused to open it, or it is no
// file on disk.
Cause input_cause(const std::string& path, const platform::File& file);

// Why the tool makes no file or folder of `name` inside a folder: the name
// rule (text/name_rules.h) that refuses it, in words.
std::string_view refusal_of_name(const std::string& name);

// Why no output is made beside an input whose name without its extension,
// `stem`, names no place in `folder` (the input's, with its closing
// separator), and that renaming the input helps.
Cause stem_refused(const std::string& folder, const std::string& stem);

// Why entry `number` of the archive at `archive` makes no file of `name`,
// and what that leaves: the remedy of the rule that refuses it.
Cause entry_refused(const std::string& archive, std::uint64_t number, const std::string& name);

// A read of `file`, opened by `path`, that came up short: the system's
// error where there is one, or else what the data say, `reason`.
Cause short_read(const std::string& path, const platform::File& file, std::string reason,
                 Remedy remedy);

// The cause of damaged data (`cause`, on an input) in an input that the
// input `maker` writes, by decoding it or by unpacking an archive: what a
// stopped run left, to be deleted.
Cause left_by_stopped_run(const Cause& cause, const std::string& maker, bool decodes);

// A reason in a file's data, the plain words of what it means for the
// player first, then `detail` for whoever the player reports it to: the
// file ends early; it may be no game data at all (a first chunk that
// cannot fit); its data are damaged.
std::string file_ends_early(const std::string& detail);
std::string no_game_data_or_ends_early(const std::string& detail);
std::string damaged_data(const std::string& detail);

// The cause's reason in words: the system's words for its error where it
// has one and no words of the tool stand in their place.
std::string reason_of(const Cause& cause);

// The lines of standard error that tell the cause: "elixir-unpack: PATH:
// REASON" ("elixir-unpack: REASON" without a path; the system's words for its
// error where it has one and no words of the tool stand in their place),
// then the remedy's line,
// where the cause has one; a remedy that offers elevation offers it only
// where the process is not `elevated` already (platform::runs_elevated).
std::vector<std::string> cause_lines(const Cause& cause, bool elevated);
