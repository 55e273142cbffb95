#include "test_platform.h"

#include "paths/path_pieces.h"
#include "platform/windows/wide_text.h"

#include <windows.h>
#include <winioctl.h>

#include <cstdio>
#include <stdexcept>

namespace test_platform {

// Text-mode standard output turns each line feed into CR LF.
const char* const kLineEnd = "\r\n";

const bool kWindowsNames = true;

bool takes_names_as_bytes() { return GetACP() != CP_UTF8; }

unsigned reported_legacy_code_page() { return platform::user_legacy_code_page(); }

std::filesystem::path file_path(const std::string& narrow) {
  return platform::wide_of(narrow, CP_ACP);
}

std::string narrow_path(const std::filesystem::path& path) {
  return platform::narrow_of(path.native(), CP_ACP);
}

std::string written_to_standard_output(const std::function<void()>& action) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, nullptr, 0)) throw std::runtime_error("no pipe");
  const HANDLE standard_output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, write_end);
  action();
  SetStdHandle(STD_OUTPUT_HANDLE, standard_output);
  CloseHandle(write_end);
  std::string written;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    written.append(buffer, got);
  }
  CloseHandle(read_end);
  return written;
}

std::string tool_executable() { return program_directory() + "elixir-unpack.exe"; }

void copy_executable(const std::string& from, const std::string& to) {
  CopyFileA(from.c_str(), to.c_str(), FALSE);
}

namespace {

// The ANSI services take no path of MAX_PATH characters or more; the wide
// ones do, in the extended form.
std::wstring wide_path(const std::string& path) {
  return platform::wide_of(path.size() >= MAX_PATH ? "\\\\?\\" + path : path, CP_ACP);
}

}  // namespace

int run_program(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, std::string& output) {
  std::string command = "\"" + program + "\"";
  for (const std::string& argument : arguments) command += " \"" + argument + "\"";
  std::wstring wide_command = platform::wide_of(command, CP_ACP);

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return -1;
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(wide_path(program).c_str(), &wide_command[0], nullptr, nullptr, TRUE, 0,
                     nullptr, wide_path(directory).c_str(), &startup, &process);
  CloseHandle(write_end);
  if (!started) {
    CloseHandle(read_end);
    return -1;
  }
  output.clear();
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    output.append(buffer, got);
  }
  CloseHandle(read_end);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  const bool known = GetExitCodeProcess(process.hProcess, &status) != FALSE;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return known ? static_cast<int>(status) : -1;
}

// A job object could limit a process's memory, but Wine does not enforce it.
const bool kCanLimitMemory = false;

int run_program_with_memory_limit(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::string& directory, std::string& output,
                                  std::size_t) {
  return run_program(program, arguments, directory, output);
}

bool make_read_only(const std::string& path) {
  if (!SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY)) return false;
  // Wine keeps the attribute but, run as root, still opens the file for writing.
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return true;
  CloseHandle(handle);
  return false;
}

const std::size_t kPathLimit = MAX_PATH;

// Wine takes milliseconds to create a file.
const std::size_t kManyFiles = 10000;

bool set_system_attribute(const std::string& path) {
  const DWORD before = GetFileAttributesA(path.c_str());
  if (before == INVALID_FILE_ATTRIBUTES) return false;
  if (!SetFileAttributesA(path.c_str(), before | FILE_ATTRIBUTE_SYSTEM)) return false;
  // Without extended attributes on the backing file system the call succeeds
  // but nothing is kept.
  const DWORD after = GetFileAttributesA(path.c_str());
  return after != INVALID_FILE_ATTRIBUTES && (after & FILE_ATTRIBUTE_SYSTEM) != 0;
}

namespace {

// Wine reports success from CreateSymbolicLinkA without making anything, so
// a link counts as made only once it can be seen.
bool make_link(const std::string& target, const std::string& link, DWORD flags) {
  return CreateSymbolicLinkA(link.c_str(), target.c_str(), flags) != FALSE &&
         GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool create_directory_link(const std::string& target, const std::string& link) {
  return make_link(target, link, SYMBOLIC_LINK_FLAG_DIRECTORY);
}

bool create_file_link(const std::string& target, const std::string& link) {
  return make_link(target, link, 0);
}

std::string prepared_link_tree() {
  const std::string tree = program_directory() + "..\\link-tree\\";
  const DWORD attributes = GetFileAttributesA((tree + "root").c_str());
  const bool ready = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  return ready ? tree : std::string();
}

bool make_pipe(const std::string&) { return false; }

// FindFirstFileA cannot be stood in for in a static executable.
const bool kCountsFolderOpenings = false;

std::size_t folders_opened() { return 0; }

// NTFS fills the gap before a far write with zeros unless the file is
// marked sparse; where marking fails the file is simply not sparse.
void create_sparse_file(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD returned = 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  CloseHandle(file);
}

// A Windows process cannot be kept from listing a folder here without
// changing its security descriptor, which the tests leave alone.
ListingDenied::ListingDenied(const std::string& folder) : folder_(folder) {}

ListingDenied::~ListingDenied() = default;

}  // namespace test_platform
