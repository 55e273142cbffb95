#pragma once

#include "temp_tree.h"

#include <string>

// A tree with folder links, for the walk's cycle guard: root/sub/to-root and
// root/sub/to-self form cycles; root/out1 and root/sub/out2 lead to one
// folder outside the root, which holds o.GZ; root/sub holds a.GZ. Made
// afresh in `tree` and `outside`, so each test has its own. Yields the root,
// ending in a separator, or empty where this process cannot make links;
// throws where only some of them could be made.
std::string make_link_tree(const TempTree& tree, const TempTree& outside);

// True where this process can make a link to the file `target` (see
// test_platform::create_file_link): a test whose cases each need such a link
// asks once, before them.
bool file_links_can_be_made_to(const std::string& target);
