/*
 * Builds folders with links that lead back into the tree and out of it, and tests beforehand
 * whether such links can be made.
 */
#include "link_tree.h"

#include "test_platform.h"

#include <stdexcept>

std::string make_link_tree(const TempTree& tree, const TempTree& outside) {
  tree.make_directory("sub");
  tree.write_file("sub/a.GZ", "x");
  outside.write_file("o.GZ", "x");
  // The first link decides: failing here means links are unavailable, while a later failure
  // throws.
  if (!test_platform::create_folder_link(tree.root(), tree.path("sub/to-root"))) return {};
  if (!test_platform::create_folder_link(tree.path("sub"), tree.path("sub/to-self")) ||
      !test_platform::create_folder_link(outside.root(), tree.path("out1")) ||
      !test_platform::create_folder_link(outside.root(), tree.path("sub/out2"))) {
    throw std::runtime_error("only some of the folder links could be made");
  }
  return tree.root();
}

// The probe link's tree is removed on return.
bool file_links_can_be_made_to(const std::string& target) {
  const TempTree probe;
  return test_platform::create_file_link(target, probe.path("link"));
}
