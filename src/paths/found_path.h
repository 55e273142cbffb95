#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The path of a file that a search found, which keeps where its name
// begins: its folder and its name are read from it without splitting it
// again.
class FoundPath {
 public:
  // The file `name` in `folder`, which ends in its separator. A name holds
  // no separator of the system's, but may hold a '\\' on POSIX, which path
  // splitting takes for one (path_pieces.h): the name begins after it.
  FoundPath(const std::string& folder, const std::string& name);
  // A path given whole, as a file handled on its own is: split here, once.
  // Not explicit: a path is its text.
  FoundPath(std::string path);
  FoundPath(const char* path) : FoundPath(std::string(path)) {}

  const std::string& path() const { return path_; }
  // Drive and directory, with the closing separator, as directory_of gives them.
  std::string folder() const { return path_.substr(0, name_at_); }
  // File name with its extension.
  std::string name() const { return path_.substr(name_at_); }

  friend bool operator==(const FoundPath& a, const FoundPath& b) { return a.path_ == b.path_; }
  friend bool operator!=(const FoundPath& a, const FoundPath& b) { return a.path_ != b.path_; }
  // Byte order of the paths, each byte unsigned.
  friend bool operator<(const FoundPath& a, const FoundPath& b) { return a.path_ < b.path_; }

 private:
  std::string path_;
  std::size_t name_at_;
};

// Found paths in the order in which they are to be processed.
using PathList = std::vector<FoundPath>;
