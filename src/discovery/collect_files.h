#pragma once

#include "io/run.h"
#include "paths/found_path.h"
#include "platform/fs.h"

#include <functional>
#include <string>

// Where the search reads the folders of the tree: the system's own listings,
// or a test's stand-in that changes or watches what they say.
using ListFolder = std::function<bool(const std::string& directory, const std::string& extension,
                                      platform::FolderListing& listing)>;

// Lists every file with the extension (leading dot optional, compared without
// regard to ASCII case) in the root's directory and every directory below it:
// directories breadth-first in the order the system enumerates them, the
// files of one directory sorted byte-wise. Each directory is listed once.
// Directories with the system attribute are not walked; a directory reached
// twice through links is walked once, and one whose identity is unknown is
// walked unless a link leads to it.
//
// True when at least one path was listed. Otherwise one line has been
// printed through the run: the root's directory is empty or the walk could
// not list a directory, or nothing was found.
bool collect_files(const std::string& extension, const std::string& root, PathList& paths,
                   io::Run& run, const ListFolder& list_folder = platform::list_folder);

// As collect_files, and `ahead` takes the paths of the files with
// `ahead_extension` that the same walk passes, unsorted and without a line
// of their own: a later stage's inputs as they are now, which that stage's
// own search, later, does not replace.
bool collect_files_looking_ahead(const std::string& extension, const std::string& root,
                                 PathList& paths, const std::string& ahead_extension,
                                 PathList& ahead, io::Run& run,
                                 const ListFolder& list_folder = platform::list_folder);
