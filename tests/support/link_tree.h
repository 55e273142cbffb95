#pragma once

#include "temp_tree.h"

#include <string>

// A tree with folder links, for the walk's cycle guard: root/sub/to-root and
// root/sub/to-self form cycles; root/out1 and root/sub/out2 lead to one
// folder outside the root, which holds o.GZ; root/sub holds a.GZ. Made in
// `tree` and `outside` where this process can make links (throws where only
// some of them could be made), else the one the build prepared (see
// test_platform::prepared_link_tree). Yields the root, ending in a
// separator, or empty where there is no such tree.
std::string make_link_tree(const TempTree& tree, const TempTree& outside);
