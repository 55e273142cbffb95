#pragma once

#include "common/path_list.h"

#include <string>

namespace platform {
class FolderListings;
}

// Lists every file with the extension (leading dot optional, compared without
// regard to ASCII case) in the root's directory and every directory below it:
// directories breadth-first in the order the system enumerates them, the
// files of one directory sorted byte-wise. Directories with the system
// attribute are not walked; a directory reached twice through links is
// walked once, and one whose identity is unknown is walked unless a link
// leads to it.
//
// True when at least one path was listed. Otherwise one line has been
// printed: the root's directory is empty or the walk could not list a
// directory, or nothing was found.
bool collect_files(const std::string& extension, const std::string& root, PathList& paths);

// The same search through listings made for the extension: a test stands in
// for parts of the file system with them.
bool collect_files(platform::FolderListings& listings, const std::string& root, PathList& paths);
