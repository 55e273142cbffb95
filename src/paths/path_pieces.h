#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A path split into drive, directory, file name and extension, by the rule of
// the C run-time's _splitpath: drive and directory joined give the folder
// part with its closing separator; the extension keeps its dot.
struct PathPieces {
  std::string drive;
  std::string directory;
  std::string stem;
  std::string extension;

  // Drive and directory joined: the folder part, with its closing separator.
  std::string drive_and_directory() const { return drive + directory; }
};

enum PieceMask : unsigned {
  kDrivePiece = 1u << 0,
  kDirectoryPiece = 1u << 1,
  kStemPiece = 1u << 2,
  kExtensionPiece = 1u << 3,
  kAllPieces = kDrivePiece | kDirectoryPiece | kStemPiece | kExtensionPiece,
};

// Fills the pieces named in `wanted`. When one of them is longer than the
// platform's capacity for it, every wanted piece comes out empty and the
// result is false; pieces that were not asked for are not limited.
bool split_path(std::string_view path, unsigned wanted, PathPieces& pieces);

// Where the path's file name begins: after its drive and directory.
std::size_t name_start(std::string_view path);

// Drive and directory of a path, with the closing separator.
std::string directory_of(const std::string& path);
// File name without extension.
std::string stem_of(const std::string& path);
// Extension from the name's last dot, the dot included.
std::string extension_of(const std::string& path);
