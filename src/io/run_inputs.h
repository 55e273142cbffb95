#pragma once

#include "platform/fs.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace io {

// The inputs of one run: every file that a stage's search found, either
// stage's, and every output that stage 1 has written, which stage 2 will
// read. An output is not written through a link, or a second name, onto
// one of them: the data would replace another file that the run reads.
// A file's identity is taken only when an output that was there before is
// checked, so that a run whose outputs are all new opens no input twice.
class RunInputs {
 public:
  // A path already held (an archive stage 1 looked ahead for, found again by
  // stage 2's own search) is held once.
  void add(const std::string& path) {
    if (held_.insert(path).second) pending_.push_back(path);
  }

  // Whether the file of `identity` is an input of the run by another path
  // than `path`; an input at `path` itself is what the output replaces, as
  // a.GZ.GZ decodes into a.GZ.
  bool is_another_input(const platform::FileIdentity& identity, const std::string& path);

 private:
  std::set<std::string> held_;
  std::vector<std::string> pending_;  // whose identities are not taken yet
  std::multimap<platform::FileIdentity, std::string> inputs_;
};

}  // namespace io
