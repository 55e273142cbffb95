#pragma once

#include "platform/fs.h"
#include "text/ascii.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace io {

// The input of the run that writes a given file: an archive beside one of
// the file's folders unpacks into it, or a .GZ file of its name plus ".GZ"
// decodes into it.
struct MakerInput {
  std::string path;
  bool decodes = false;  // decoded from a .GZ file, not unpacked from an archive
};

// The inputs of one run: the files that it reads, which are every file that
// a stage's search found, either stage's, and those outputs of a stage that
// the next stage will read (stage 1's archives). An output is not written
// through a link, or a second name, onto one of them: the data would replace
// another file that the run reads. An output that no stage reads is none of
// them, so that an output linked to another such output (files that a
// deduplicating tool has hard-linked) is written as it was before.
// A file's identity is taken only when an output that was there before is
// checked, so that a run whose outputs are all new opens no input twice.
class RunInputs {
 public:
  // A path already held (an archive stage 1 looked ahead for, found again by
  // stage 2's own search) is held once.
  void add(const std::string& path) {
    if (held_.insert(path).second) pending_.push_back(path);
  }

  // The extension of the files that the stage after the one at work reads,
  // with its leading dot; empty for the last stage.
  void set_next_extension(std::string_view extension) { next_extension_ = extension; }

  // An output of the stage at work: held where the next stage reads it.
  void add_output(const std::string& path) {
    if (!next_extension_.empty() && ascii_ends_with_nocase(path, next_extension_)) add(path);
  }

  // The path of an input of the run that is the file of `identity` by
  // another path than `path`; none where there is none. An input at `path`
  // itself is what the output replaces, as a.GZ.GZ decodes into a.GZ, also
  // where the path is spelt in other letter case on a case-blind system
  // (a.gz.GZ into A.GZ on Windows).
  std::optional<std::string> another_input(const platform::FileIdentity& identity,
                                           const std::string& path);

  // The input that writes `path`, where one does: `path` plus ".GZ", or,
  // for each folder of `path` from its own outwards, that folder plus
  // ".ELIXIR" or ".ELIXIR.GZ", the extensions in any ASCII case. Asks the
  // paths alone, not the disk.
  std::optional<MakerInput> maker_of(const std::string& path) const;

 private:
  // The input named `stem` followed by `extension`, in any ASCII case.
  const std::string* input_named(const std::string& stem, std::string_view extension) const;

  std::string_view next_extension_;
  std::set<std::string> held_;
  std::vector<std::string> pending_;  // whose identities are not taken yet
  std::multimap<platform::FileIdentity, std::string> inputs_;
};

}  // namespace io
