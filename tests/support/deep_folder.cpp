/*
 * Makes folder names that add up to an exact path length, and builds a folder that deep by filling
 * it under a short name and renaming it into place.
 */
#include "deep_folder.h"

#include <algorithm>
#include <exception>

std::string folder_names_of_length(const TempTree& tree, std::size_t length,
                                   const std::string& unit) {
  const std::size_t drive = tree.root().size() >= 2 && tree.root()[1] == ':' ? 2 : 0;
  const std::size_t root_piece = tree.root().size() - drive;
  if (length <= root_piece + 1) return {};
  std::string relative;
  std::size_t missing = length - root_piece;
  while (missing > 0) {
    std::size_t step = std::min<std::size_t>(missing, 101);  // a name and its separator
    // A step needs at least two bytes, so 102 missing are split into 100 and 2; a step of 101
    // would leave 1, a separator without a name.
    if (missing - step == 1) --step;  // leave room for a name in the last step
    std::string name;
    while (name.size() + unit.size() < step) name += unit;
    name.append(step - 1 - name.size(), 'd');
    relative += name + "/";
    missing -= step;
  }
  return relative;
}

DeepFolder::DeepFolder(const TempTree& tree, const std::string& folder,
                       const std::function<void(const std::string&)>& fill)
    : tree_(tree), deepest_(folder.substr(0, folder.size() - 1)) {
  try {
    tree.make_directory(folder.substr(0, deepest_.rfind('/') + 1));
    tree.make_directory("staging");
    fill("staging/");
    tree.rename("staging", deepest_);
    made_ = true;
  } catch (const std::exception&) {
  }
}

DeepFolder::~DeepFolder() {
  // A move that failed left made_ false, so there is nothing to move back.
  if (made_) tree_.rename(deepest_, "staging");
}
