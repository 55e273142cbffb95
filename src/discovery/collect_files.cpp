#include "discovery/collect_files.h"

#include "common/messages.h"
#include "common/stdout_lines.h"
#include "paths/path_pieces.h"
#include "platform/names.h"
#include "text/ascii.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace {

// Remembers the folders the walk has taken in, so that links forming a
// cycle, or pointing back into the tree, add nothing twice. Only a link can
// close a cycle, so a folder whose identity is unknown is taken in when it is
// an ordinary folder and passed over when a link leads to it: no ordinary
// folder is hidden, and every walk ends.
class VisitedDirectories {
 public:
  bool take_in(const platform::FileIdentity& identity, bool through_link) {
    if (!identity.known()) return !through_link;
    return seen_.insert(identity).second;
  }

 private:
  std::set<platform::FileIdentity> seen_;
};

// Wine lists two Linux names that it maps to one name (bytes that are no
// UTF-8 become U+FFFD) as that name twice, and opens one file by both: each
// subfolder is taken once, where the listing names it first.
void drop_repeated_subfolders(std::vector<platform::Subfolder>& subfolders) {
  std::vector<std::string_view> names;
  names.reserve(subfolders.size());
  for (const platform::Subfolder& subfolder : subfolders) names.push_back(subfolder.name);
  std::sort(names.begin(), names.end());
  if (std::adjacent_find(names.begin(), names.end()) == names.end()) return;
  std::set<std::string> seen;
  subfolders.erase(std::remove_if(subfolders.begin(), subfolders.end(),
                                  [&seen](const platform::Subfolder& subfolder) {
                                    return !seen.insert(subfolder.name).second;
                                  }),
                   subfolders.end());
}

// A folder of the tree that holds files the extension admits.
struct Candidate {
  std::string directory;
  std::vector<std::string> files;
};

// A subfolder's identity as its parent's listing gives it: its id, on the
// volume of the parent, where both are known.
platform::FileIdentity identity_in(const platform::FileIdentity& parent,
                                   const platform::Subfolder& subfolder) {
  const platform::FileIdentity identity{parent.volume, subfolder.id_high, subfolder.id_low};
  return parent.known() && identity.known() ? identity : platform::FileIdentity{};
}

// The files of a later stage's extension that a walk passes.
struct LookAhead {
  std::string extension;
  PathList* paths = nullptr;  // none where the walk does not look ahead
};

// Walks every directory of the tree breadth-first, listing each once, and
// keeps those that hold admitted files; false after the failure line when
// one of them cannot be listed. A folder's identity comes from its parent's
// listing, or where that gives none (the root, a folder reached through a
// link) from its own; a folder passed over has been listed, but adds
// nothing.
bool walk(const std::string& root_directory, const std::string& extension,
          const ListFolder& list_folder, std::vector<Candidate>& candidates, const LookAhead& ahead,
          io::Run& run) {
  VisitedDirectories visited;
  struct Pending {
    std::string directory;
    bool through_link;
    platform::FileIdentity identity;  // as the parent's listing gave it
  };
  std::vector<Pending> pending = {{root_directory, false, {}}};
  platform::FolderListing listing;
  if (ahead.paths != nullptr) listing.ahead_extension = ahead.extension;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const std::string directory = std::move(pending[i].directory);
    listing.wants_identity = !pending[i].identity.known();
    if (!list_folder(directory, extension, listing)) {
      return run.report_unsearched_folder(stdout_line::kCannotList,
                                          system_cause(directory, listing.error, false));
    }
    const platform::FileIdentity identity =
        listing.identity.known() ? listing.identity : pending[i].identity;
    if (!visited.take_in(identity, pending[i].through_link)) continue;
    drop_repeated_subfolders(listing.subfolders);
    for (const platform::Subfolder& subfolder : listing.subfolders) {
      pending.push_back({directory + subfolder.name + platform::kPathSeparator,
                         subfolder.through_link, identity_in(identity, subfolder)});
    }
    if (ahead.paths != nullptr) {
      for (const std::string& name : listing.ahead_files)
        ahead.paths->emplace_back(directory, name);
    }
    if (!listing.files.empty()) candidates.push_back({directory, std::move(listing.files)});
  }
  return true;
}

// The candidate's files whose extension is the one searched for, sorted,
// each name once (see drop_repeated_subfolders).
void collect_matches(const Candidate& candidate, const std::string& extension, PathList& paths) {
  PathList matches;
  for (const std::string& name : candidate.files) {
    FoundPath found(candidate.directory, name);
    if (ascii_equal_nocase(extension, extension_of(found.name()))) {
      matches.push_back(std::move(found));
    }
  }
  std::sort(matches.begin(), matches.end());
  matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
  paths.insert(paths.end(), std::make_move_iterator(matches.begin()),
               std::make_move_iterator(matches.end()));
}

bool nothing_found(std::string_view line, io::Run& run) {
  run.write_line(line);
  return false;
}

bool collect(const std::string& extension, const std::string& root, PathList& paths,
             const LookAhead& ahead, io::Run& run, const ListFolder& list_folder) {
  const std::string wanted =
      (!extension.empty() && extension[0] == '.') ? extension : "." + extension;
  // A root without a directory (the executable's folder could not be found)
  // would name the current folder, a tree nobody chose: it is not searched.
  const std::string root_directory = directory_of(root);
  if (root_directory.empty()) {
    return run.report_unsearched_folder(stdout_line::kCannotList,
                                        Cause{root, std::string(message::kNoRoot)});
  }
  std::vector<Candidate> candidates;
  if (!walk(root_directory, wanted, list_folder, candidates, ahead, run)) return false;
  // Finding nothing is no failure: no cause follows.
  if (candidates.empty()) return nothing_found(stdout_line::kNothingInTree, run);

  paths.clear();
  for (const Candidate& candidate : candidates) collect_matches(candidate, wanted, paths);
  if (paths.empty()) return nothing_found(stdout_line::kNothingMatched, run);
  return true;
}

}  // namespace

bool collect_files(const std::string& extension, const std::string& root, PathList& paths,
                   io::Run& run, const ListFolder& list_folder) {
  return collect(extension, root, paths, LookAhead{}, run, list_folder);
}

bool collect_files_looking_ahead(const std::string& extension, const std::string& root,
                                 PathList& paths, const std::string& ahead_extension,
                                 PathList& ahead, io::Run& run, const ListFolder& list_folder) {
  ahead.clear();
  return collect(extension, root, paths, LookAhead{ahead_extension, &ahead}, run, list_folder);
}
