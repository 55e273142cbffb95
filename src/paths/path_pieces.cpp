#include "paths/path_pieces.h"

#include "platform/names.h"
#include "text/path_steps.h"

namespace {

bool fits(const std::string& piece, std::size_t capacity) { return piece.size() <= capacity; }

bool within_capacities(const PathPieces& pieces, unsigned wanted) {
  const platform::PieceCapacities& limit = platform::kPieceCapacities;
  return (!(wanted & kDrivePiece) || fits(pieces.drive, limit.drive)) &&
         (!(wanted & kDirectoryPiece) || fits(pieces.directory, limit.directory)) &&
         (!(wanted & kStemPiece) || fits(pieces.stem, limit.stem)) &&
         (!(wanted & kExtensionPiece) || fits(pieces.extension, limit.extension));
}

std::size_t drive_length(std::string_view path) {
  return (path.size() >= 2 && path[1] == ':') ? 2 : 0;
}

}  // namespace

// The file name is the last step after the drive.
std::size_t name_start(std::string_view path) {
  const std::size_t rest = drive_length(path);
  return rest + PathSteps(path.substr(rest)).start_of_last();
}

bool split_path(std::string_view path, unsigned wanted, PathPieces& pieces) {
  const std::size_t rest = drive_length(path);
  // The name's extension starts at its last dot.
  const std::size_t name_start = ::name_start(path);
  const std::size_t last_dot = path.substr(name_start).rfind('.');
  const std::size_t name_end =
      last_dot != std::string_view::npos ? name_start + last_dot : path.size();

  PathPieces split;
  split.drive = std::string(path.substr(0, rest));
  split.directory = std::string(path.substr(rest, name_start - rest));
  split.stem = std::string(path.substr(name_start, name_end - name_start));
  split.extension = std::string(path.substr(name_end));

  const bool fit = within_capacities(split, wanted);
  pieces.drive = fit && (wanted & kDrivePiece) ? std::move(split.drive) : std::string();
  pieces.directory = fit && (wanted & kDirectoryPiece) ? std::move(split.directory) : std::string();
  pieces.stem = fit && (wanted & kStemPiece) ? std::move(split.stem) : std::string();
  pieces.extension = fit && (wanted & kExtensionPiece) ? std::move(split.extension) : std::string();
  return fit;
}

namespace {

// All four limits apply here, so an overlong stem leaves directory_of() empty as well.
PathPieces all_pieces(const std::string& path) {
  PathPieces pieces;
  if (!path.empty()) split_path(path, kAllPieces, pieces);
  return pieces;
}

}  // namespace

std::string directory_of(const std::string& path) { return all_pieces(path).drive_and_directory(); }

std::string stem_of(const std::string& path) { return all_pieces(path).stem; }

std::string extension_of(const std::string& path) { return all_pieces(path).extension; }
