#include "driver/program_directory.h"

#include "paths/path_pieces.h"
#include "platform/process.h"

std::string program_directory(const std::string& started_as) {
  PathPieces pieces;
  split_path(platform::executable_path(started_as), kDrivePiece | kDirectoryPiece, pieces);
  return pieces.drive_and_directory();
}
