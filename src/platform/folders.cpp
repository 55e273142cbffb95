// What a folder listing keeps, alike on both systems; the reading of the
// folder is the bodies'.

#include "platform/fs.h"

#include "text/ascii.h"

#include <utility>

namespace platform {

void FolderListing::add_file(std::string name, const std::string& extension) {
  if (ascii_ends_with_nocase(name, extension)) {
    files.push_back(std::move(name));
  } else if (!ahead_extension.empty() && ascii_ends_with_nocase(name, ahead_extension)) {
    ahead_files.push_back(std::move(name));
  }
}

}  // namespace platform
