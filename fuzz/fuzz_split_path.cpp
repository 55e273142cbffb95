// Arbitrary strings through the path splitter: the pieces of a split that
// fits give the input back, and each stays within its capacity.

#include "paths/path_pieces.h"
#include "platform/names.h"
#include "text/name_rules.h"

#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  PathPieces pieces;
  const bool fits = split_path(path, kAllPieces, pieces);
  const platform::PieceCapacities& limit = platform::kPieceCapacities;
  if (fits) {
    check(pieces.drive + pieces.directory + pieces.stem + pieces.extension == path);
    check(pieces.drive.size() <= limit.drive && pieces.directory.size() <= limit.directory &&
          pieces.stem.size() <= limit.stem && pieces.extension.size() <= limit.extension);
    check(directory_of(path) + stem_of(path) + extension_of(path) == path);
  } else {
    check(pieces.drive.empty() && pieces.directory.empty() && pieces.stem.empty() &&
          pieces.extension.empty());
    check(directory_of(path).empty() && stem_of(path).empty() && extension_of(path).empty());
  }
  // Only the drive and directory asked for: the name is not limited.
  PathPieces folder;
  if (split_path(path, kDrivePiece | kDirectoryPiece, folder)) {
    check(path.compare(0, folder.drive.size() + folder.directory.size(),
                       folder.drive + folder.directory) == 0);
  }
  names_place_below(path, PathStyle::posix);
  names_place_below(path, PathStyle::windows);
  return 0;
}
