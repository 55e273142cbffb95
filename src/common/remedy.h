#pragma once

// What a failure's cause adds for the user to do about it. The system's
// refusal of a write is given the one that fits what refused it
// (platform::write_refusal_of); the tool's own causes choose theirs.
enum class Remedy {
  none,              // the words of the cause say all there is
  folder_protected,  // the folder takes no new file: copy the game elsewhere, or elevate
  file_protected,    // the file is there and this user may not change it, or elevate
  file_read_only,    // the file is there and marked read-only (Windows)
  file_immutable,    // the file is there and marked immutable (POSIX)
  folder_immutable,  // the folder is marked immutable (Linux): no elevation helps
  disk_read_only,    // the file system is mounted read-only (POSIX EROFS)
  write_protected,   // the medium is write-protected (Windows)
  file_in_use,       // another program holds it: a sharing or lock violation
  name_refused,      // the disk's file system cannot hold the name
  free_space,        // the disk or the user's quota is full
  move_aside,        // the file is no game data: take it out of the tree
  move_gzip_aside,   // an ordinary gzip file: out of the tree for the run, then back
  repair,            // the game's file is damaged: have the store repair it
  delete_leftover,   // a damaged input that another input writes: a stopped run left it
  rename_input,      // the input's name gives its output none: rename it or move it aside
  entry_not_here,    // no disk of this system holds the entry's name (Windows)
  entry_climbs_out,  // the entry's name leads out of its folder: damaged or hostile
  entry_no_file,     // the entry's name names no file: the archive is damaged
};
