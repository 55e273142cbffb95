#pragma once

#include "platform/fs.h"

#include <string>
#include <string_view>
#include <vector>

// Why a failure happened, in the words a person reads on standard error
// after the failure's own line: every cause the stages give is made here or
// from a template of common/messages.h.

// What a failure's cause adds for the user to do about it.
enum class Remedy { none, own_copy, free_space };

// Why a failure happened: the path concerned (none for the run as a whole)
// and the reason, in words.
struct Cause {
  std::string path;
  std::string reason;
  Remedy remedy = Remedy::none;
};

// The system's refusal of a call on `path`. A refused or full write gets its
// remedy; `writing` tells a write (creating, emptying, writing, closing an
// output) from a read.
Cause system_cause(const std::string& path, platform::SystemError error, bool writing);

// Why a file of this kind is neither read nor written: it is no file on
// disk.
std::string_view refusal_of_kind(platform::FileKind kind);

// Why an input cannot be read: the system refused to open it, or it is no
// file on disk.
Cause input_cause(const std::string& path, const platform::File& file);

// Why the tool makes no file or folder of `name` inside a folder: the name
// rule (paths/name_rules.h) that refuses it, in words.
std::string_view refusal_of_name(const std::string& name);

// The lines of standard error that tell the cause: "elixir-unpack: PATH:
// REASON" ("elixir-unpack: REASON" without a path), then the remedy's line,
// where the cause has one.
std::vector<std::string> cause_lines(const Cause& cause);
