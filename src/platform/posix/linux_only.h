#pragma once

// What only Linux tells or does, kept here so that the other POSIX bodies
// use POSIX calls alone: the types of file systems (statfs and
// linux/magic.h) and the file that holds the running code (/proc/self), a
// folder's immutable mark (FS_IOC_GETFLAGS), the copy of a file's bytes
// inside the kernel (copy_file_range).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Whether the file system of the folder that `path` lies in holds every
// name but one with a '/' or a NUL (ext4, XFS, Btrfs, tmpfs and their like);
// true where statfs cannot tell.
bool holds_every_name(const std::string& path);

// Whether the folder that `path` lies in is marked immutable (chattr +i),
// which refuses every new name to every user, root too; false where the
// file system has no such mark or cannot tell (FUSE).
bool folder_is_immutable(const std::string& path);

// Whether `folder` lies on /proc's file system.
bool is_process_folder(const std::string& folder);

// The file that holds the tool's code, by its path as the system keeps it;
// empty where no path leads to that file.
std::string own_file();

// Copies at most `count` bytes of the file open as `from`, from `position`
// on, to the position of the file open as `to`, as File::copy_range_from
// tells: the number copied, or nothing where the kernel declines such a
// copy for good.
std::optional<std::size_t> copy_in_kernel(int from, std::uint64_t position, int to,
                                          std::size_t count);

}  // namespace platform
