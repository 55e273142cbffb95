#pragma once

#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes. Relative names use '/' and are turned into the
// platform's separator.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The folder's full path, ending in the platform's separator.
  const std::string& root() const { return root_; }
  std::string path(const std::string& relative) const;

  void write_file(const std::string& relative, const std::string& bytes) const;
  std::string read_file(const std::string& relative) const;
  void make_directory(const std::string& relative) const;
  // Moves a file or folder; throws where the system refuses.
  void rename(const std::string& from, const std::string& to) const;
  bool exists(const std::string& relative) const;
  // Lets every user read and enter the root (its files keep their modes),
  // for a run with an unprivileged user's rights.
  void open_to_every_user() const;

  // Every file and folder below the root, relative and '/'-separated, folders
  // ending in '/', sorted; links are listed, not followed.
  std::vector<std::string> listing() const;

 private:
  std::string root_;
};
