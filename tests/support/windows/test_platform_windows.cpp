#include "test_platform.h"

#include "driver/program_directory.h"
#include "paths/path_pieces.h"
#include "platform/system_error.h"
#include "platform/windows/wide_conversion.h"
#include "text/extended_path.h"
#include "text/name_rules.h"
#include "text/path_text.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace test_platform {

// Text-mode standard output turns each line feed into CR LF.
const char* const kLineEnd = "\r\n";

const bool kWindowsNames = true;
const bool kRunsAsRoot = false;

// The tool's names are UTF-8 (WTF-8) on every Windows version.
bool takes_names_as_bytes() { return false; }

unsigned reported_legacy_code_page() { return platform::user_legacy_code_page(); }

namespace {

// True where the system's ordinary rules would read the path as another:
// a step after the drive that is named like a device, holds a ':' or ends
// in a dot or a space ("." and ".." steps aside).
bool ordinary_rules_change(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !is_path_separator(path[end])) ++end;
    const std::string_view step = path.substr(start, end - start);
    if (!step.empty() && !is_dot_or_dot_dot(step) &&
        (step.back() == '.' || step.back() == ' ' ||
         !names_place_below(step, PathStyle::windows))) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

// Paths in the tool's own form, turned into the system's by the tool's own
// conversion, in the extended-length form where the ordinary one would
// change or not reach them.
std::wstring wide_path(const std::string& path) {
  const bool literal = path.size() >= MAX_PATH || ordinary_rules_change(path);
  return literal ? platform::extended_wide_path(path) : platform::wide_name(path);
}

// Calls `visit` for each entry of a folder, "." and ".." left out.
template <typename Visit>
bool for_each_entry(const std::string& folder, Visit visit) {
  WIN32_FIND_DATAW record{};
  const HANDLE find = FindFirstFileExW((platform::extended_wide_path(folder) + L"*").c_str(),
                                       FindExInfoBasic, &record, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    const std::string name = platform::narrow_name(record.cFileName);
    if (!is_dot_or_dot_dot(name)) visit(name, record.dwFileAttributes);
  } while (FindNextFileW(find, &record) != FALSE);
  FindClose(find);
  return true;
}

bool is_folder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
bool is_link(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

void add_entries_below(const std::string& folder, const std::string& relative,
                       std::vector<std::string>& entries) {
  for_each_entry(folder + relative, [&](const std::string& name, DWORD attributes) {
    const bool walked = is_folder(attributes) && !is_link(attributes);
    entries.push_back(relative + name + (walked ? "/" : ""));
    if (walked) add_entries_below(folder, relative + name + "\\", entries);
  });
}

bool remove_entry(const std::string& path, DWORD attributes) {
  const std::wstring wide = platform::extended_wide_path(path);
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!is_folder(attributes)) return DeleteFileW(wide.c_str()) != FALSE;
  bool emptied = true;
  // A link to a folder goes without what it leads to.
  if (!is_link(attributes)) {
    for_each_entry(path + "\\", [&](const std::string& name, DWORD inner) {
      emptied = remove_entry(path + "\\" + name, inner) && emptied;
    });
  }
  return RemoveDirectoryW(wide.c_str()) != FALSE && emptied;
}

}  // namespace

std::filesystem::path file_path(const std::string& narrow) { return wide_path(narrow); }

std::string narrow_path(const std::filesystem::path& path) {
  return without_extended_prefix(platform::narrow_name(path.native()));
}

std::vector<std::string> entries_below(const std::string& folder) {
  std::vector<std::string> entries;
  add_entries_below(folder, "", entries);
  for (std::string& entry : entries) std::replace(entry.begin(), entry.end(), '\\', '/');
  return entries;
}

bool can_list(const std::string& folder) {
  return for_each_entry(folder, [](const std::string&, DWORD) {});
}

bool remove_tree(const std::string& folder) {
  std::string path = folder;
  while (!path.empty() && path.back() == '\\') path.pop_back();
  const DWORD attributes = GetFileAttributesW(platform::extended_wide_path(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && remove_entry(path, attributes);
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

// A copy over an executable that has just run can meet the system still
// holding its image for a moment after the process has ended: that is
// waited out, for at most 10 s.
void copy_executable(const std::string& from, const std::string& to) {
  for (int waited_ms = 0;; waited_ms += 20) {
    if (CopyFileW(wide_path(from).c_str(), wide_path(to).c_str(), FALSE) != FALSE) return;
    const DWORD error = GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                      error == ERROR_LOCK_VIOLATION;
    if (!held || waited_ms >= 10000) {
      throw std::runtime_error("cannot copy " + from + " to " + to + ": error " +
                               std::to_string(error));
    }
    Sleep(20);
  }
}

namespace {

// Waits for a started process to end and lets go of it; its exit status, or
// -1 where it cannot be told.
int exit_status_of(const PROCESS_INFORMATION& process) {
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  const bool known = GetExitCodeProcess(process.hProcess, &status) != FALSE;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return known ? static_cast<int>(status) : -1;
}

}  // namespace

int run_program(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, std::string& output) {
  std::string command = "\"" + program + "\"";
  for (const std::string& argument : arguments) command += " \"" + argument + "\"";
  std::wstring wide_command = platform::wide_name(command);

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
  return exit_status_of(process);
}

int run_program_without_output_streams(const std::string& program, const std::string& directory) {
  std::wstring wide_command = platform::wide_name("\"" + program + "\"");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;  // output and error null
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(wide_path(program).c_str(), &wide_command[0], nullptr, nullptr, TRUE,
                      DETACHED_PROCESS, nullptr, wide_path(directory).c_str(), &startup,
                      &process)) {
    return -1;
  }
  return exit_status_of(process);
}

const bool kWritesToDevices = false;

const long kReadOnlyDiskError = ERROR_WRITE_PROTECT;
const bool kListsOnlyFoldersAndRegularFiles = false;

// A job object could limit a process's memory, but Wine does not enforce it.
const bool kCanLimitMemory = false;

int run_program_with_memory_limit(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::string& directory, std::string& output, std::size_t) {
  return run_program(program, arguments, directory, output);
}

const std::size_t kPathLimit = MAX_PATH;

// Wine takes milliseconds to create a file.
const std::size_t kManyFiles = 10000;

bool set_system_attribute(const std::string& path) {
  const std::wstring wide = wide_path(path);
  const DWORD before = GetFileAttributesW(wide.c_str());
  if (before == INVALID_FILE_ATTRIBUTES) return false;
  if (!SetFileAttributesW(wide.c_str(), before | FILE_ATTRIBUTE_SYSTEM)) return false;
  // Without extended attributes on the backing file system the call succeeds
  // but nothing is kept.
  const DWORD after = GetFileAttributesW(wide.c_str());
  return after != INVALID_FILE_ATTRIBUTES && (after & FILE_ATTRIBUTE_SYSTEM) != 0;
}

namespace {

using UnixFileName = char*(CDECL*)(const WCHAR*);
using DosFileName = WCHAR*(CDECL*)(const char*);

// Wine's own exports, which convert between its Windows paths and Linux
// ones; both null on a real Windows system.
template <typename Function>
Function wine_export(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

// A Windows path as Linux names it; a path that starts with '/' is one
// already (/dev/full, say).
std::string unix_path_of(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  const auto convert = wine_export<UnixFileName>("wine_get_unix_file_name");
  char* unix_path = convert(wide_path(path).c_str());
  if (unix_path == nullptr) throw std::runtime_error("Wine gives no Linux path for " + path);
  std::string converted = unix_path;
  HeapFree(GetProcessHeap(), 0, unix_path);
  return converted;
}

std::wstring dos_path_of(const char* unix_path) {
  WCHAR* dos_path = wine_export<DosFileName>("wine_get_dos_file_name")(unix_path);
  if (dos_path == nullptr)
    throw std::runtime_error(std::string("Wine gives no path for ") + unix_path);
  std::wstring converted = dos_path;
  HeapFree(GetProcessHeap(), 0, dos_path);
  return converted;
}

std::wstring quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

// Linux names its files in the locale's character set, UTF-8 in the tests.
std::wstring quoted(const std::string& unix_argument) {
  return quoted(platform::wide_from_code_page(unix_argument, CP_UTF8));
}

// Under Wine a Windows process makes neither links (CreateSymbolicLinkW
// reports success and makes nothing) nor named pipes; it starts the Linux
// maker that CTest names in ELIXIR_LINUX_FILE_MAKER (tests/wine/
// make-special-file.sh) and waits for the answer the maker writes last:
// Wine gives no handle to wait on for a Linux process. True when made.
bool made_on_the_linux_side(const std::vector<std::string>& request) {
  const wchar_t* maker = _wgetenv(L"ELIXIR_LINUX_FILE_MAKER");
  if (maker == nullptr || *maker == L'\0') {
    throw std::runtime_error(
        "under Wine, links and pipes are made by tests/wine/make-special-file.sh: run the tests "
        "through CTest, which names it in ELIXIR_LINUX_FILE_MAKER");
  }
  // The file GetTempFileNameW makes holds its name for this call alone while
  // it lasts, so that test programs running side by side never share an
  // answer; the answer comes beside it.
  wchar_t folder[MAX_PATH];
  wchar_t held_name[MAX_PATH];
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"mk", 0, held_name) == 0) {
    throw std::runtime_error("no file for the maker's answer");
  }
  const std::wstring answer_name = std::wstring(held_name) + L".answer";
  const wchar_t* const answer = answer_name.c_str();
  const std::string answer_path = platform::narrow_name(answer_name);
  std::wstring command = L"/bin/sh " + quoted(maker) + L" " + quoted(unix_path_of(answer_path));
  for (const std::string& argument : request) command += L" " + quoted(argument);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(dos_path_of("/bin/sh").c_str(), &command[0], nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &startup, &process)) {
    DeleteFileW(held_name);
    throw std::runtime_error("the Linux maker could not be started");
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  for (int waited_ms = 0; GetFileAttributesW(answer) == INVALID_FILE_ATTRIBUTES; waited_ms += 5) {
    if (waited_ms > 30000) {
      DeleteFileW(held_name);
      throw std::runtime_error("the Linux maker gave no answer in 30 s");
    }
    Sleep(5);
  }
  std::string said;
  if (FILE* file = _wfopen(answer, L"rb")) {
    char buffer[512];
    said.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
    std::fclose(file);
  }
  DeleteFileW(answer);
  DeleteFileW(held_name);
  if (said == "made\n") return true;
  std::fprintf(stderr, "make-special-file.sh: %s", said.c_str());
  return false;
}

bool under_wine() { return wine_export<UnixFileName>("wine_get_unix_file_name") != nullptr; }

// What this process made on the Linux side, by Linux path, to be removed
// there too.
std::vector<std::string>& made_on_linux() {
  static std::vector<std::string> made;
  return made;
}

bool make_on_the_linux_side(const char* kind, const std::string& target, const std::string& path) {
  std::vector<std::string> request = {kind};
  if (!target.empty()) request.push_back(unix_path_of(target));
  request.push_back(unix_path_of(path));
  if (!made_on_the_linux_side(request)) return false;
  made_on_linux().push_back(request.back());
  return true;
}

// Links: made on the Linux side under Wine, by the system elsewhere.
bool make_link(const std::string& target, const std::string& link, DWORD flags) {
  if (under_wine()) return make_on_the_linux_side("link", target, link);
  return CreateSymbolicLinkW(wide_path(link).c_str(), wide_path(target).c_str(), flags) != FALSE;
}

}  // namespace

bool create_folder_link(const std::string& target, const std::string& link) {
  return make_link(target, link, SYMBOLIC_LINK_FLAG_DIRECTORY);
}

bool create_file_link(const std::string& target, const std::string& link) {
  return make_link(target, link, 0);
}

bool create_hard_link(const std::string& target, const std::string& link) {
  return CreateHardLinkW(wide_path(link).c_str(), wide_path(target).c_str(), nullptr) != FALSE;
}

// Each byte outside printable ASCII, and the backslash, as printf's %b
// escape: Wine passes only text to a Linux program.
std::string escaped_bytes(const std::string& name) {
  std::string text;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += c;
    } else {
      char escape[6];
      std::snprintf(escape, sizeof escape, "\\0%03o", byte);
      text += escape;
    }
  }
  return text;
}

bool make_folder_of_byte_names(const std::string& folder, const std::vector<std::string>& names) {
  if (!under_wine()) return false;
  std::vector<std::string> request = {"names", unix_path_of(folder)};
  for (const std::string& name : names) request.push_back(escaped_bytes(name));
  if (!made_on_the_linux_side(request)) return false;
  made_on_linux().push_back(request[1]);
  return true;
}

// Linux mounts, made on the Linux side under Wine; Windows has none.
bool mount_scratch_file_system(const std::string& folder) {
  return under_wine() && make_on_the_linux_side("tmpfs", "", folder);
}

bool bind_mount(const std::string& source, const std::string& path) {
  return under_wine() && make_on_the_linux_side("bind", source, path);
}

bool remount_read_only(const std::string& folder) {
  return under_wine() && made_on_the_linux_side({"read-only", unix_path_of(folder)});
}

void unmount(const std::string& path) {
  if (!under_wine()) return;
  const std::string unix_path = unix_path_of(path);
  auto& made = made_on_linux();
  made.erase(std::remove(made.begin(), made.end(), unix_path), made.end());
  made_on_the_linux_side({"unmount", unix_path});
}

// Windows has no Linux named pipes; Wine shows one as an ordinary file.
std::string dynamic_loader_of(const std::string&) { return {}; }

bool make_pipe(const std::string& path) {
  return under_wine() && make_on_the_linux_side("pipe", "", path);
}

std::string short_name_of(const std::string& path) {
  const std::wstring wide = platform::extended_wide_path(path);
  std::wstring short_path(wide.size() + 1, L'\0');
  const DWORD length =
      GetShortPathNameW(wide.c_str(), short_path.data(), static_cast<DWORD>(short_path.size()));
  if (length == 0 || length >= short_path.size()) return {};
  short_path.resize(length);
  const std::string short_name =
      platform::narrow_name(short_path.substr(short_path.rfind(L'\\') + 1));
  const std::string own_name = path.substr(path.find_last_of("\\/") + 1);
  return _stricmp(short_name.c_str(), own_name.c_str()) == 0 ? std::string() : short_name;
}

// The C run-time's own copy of the environment, which getenv reads, and
// the process's, which a started process inherits.
void set_environment(const std::string& name, const std::string& value) {
  _putenv_s(name.c_str(), value.c_str());
}

const bool kInterruptsItself = true;

// A Ctrl+C event reaches the processes of a console: the process takes a
// console of its own (under Wine it has one already, which sends no
// events), keeping its standard error, with no console input, on which the
// handler would wait for a key. It ends within 10 s or fails to.
void interrupt_this_process() {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  FreeConsole();
  if (!AllocConsole()) return;
  SetStdHandle(STD_ERROR_HANDLE, error);
  SetStdHandle(STD_OUTPUT_HANDLE, output);
  SetStdHandle(STD_INPUT_HANDLE, INVALID_HANDLE_VALUE);
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  Sleep(10000);
}

// A Windows socket is a reparse point that only its server's bind makes.
bool make_socket(const std::string&) { return false; }

void remove_special_files_below(const std::string& folder) {
  if (made_on_linux().empty()) return;
  std::string below = unix_path_of(folder);
  if (below.back() != '/') below += '/';
  std::vector<std::string> request = {"remove"};
  auto& made = made_on_linux();
  for (auto it = made.begin(); it != made.end();) {
    if (it->compare(0, below.size(), below) == 0) {
      request.push_back(*it);
      it = made.erase(it);
    } else {
      ++it;
    }
  }
  if (request.size() > 1 && !made_on_the_linux_side(request)) {
    throw std::runtime_error("links and pipes below " + folder + " could not be removed");
  }
}

namespace {

std::atomic<std::size_t> opened_folders{0};

std::mutex opened_files_lock;
std::map<std::wstring, std::size_t> opened_files;  // by the path the open was given

decltype(&CreateFileW) system_create_file = nullptr;
decltype(&FindFirstFileExW) system_find_first_file = nullptr;

// CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS; each
// FindFirstFileExW call is an enumeration of its own.
HANDLE WINAPI counted_create_file(LPCWSTR name, DWORD access, DWORD share,
                                  LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                  HANDLE template_file) {
  const HANDLE handle =
      system_create_file(name, access, share, security, disposition, flags, template_file);
  if (handle != INVALID_HANDLE_VALUE && (flags & FILE_FLAG_BACKUP_SEMANTICS) != 0) {
    ++opened_folders;
  } else if (handle != INVALID_HANDLE_VALUE) {
    const std::lock_guard<std::mutex> held(opened_files_lock);
    ++opened_files[name];
  }
  return handle;
}

HANDLE WINAPI counted_find_first_file(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID record,
                                      FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags) {
  ++opened_folders;
  return system_find_first_file(pattern, level, record, search, filter, flags);
}

// Points this executable's import of `function` from kernel32 at
// `replacement`, and yields what it pointed at; null where it imports none.
void* replace_import(const char* function, void* replacement) {
  auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* const nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       library->Name != 0; ++library) {
    if (_stricmp(reinterpret_cast<const char*>(base + library->Name), "kernel32.dll") != 0) {
      continue;
    }
    auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
    auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; name->u1.AddressOfData != 0; ++name, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
      const auto* by_name =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
      DWORD protection = 0;
      if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE,
                          &protection)) {
        return nullptr;
      }
      void* const previous = reinterpret_cast<void*>(slot->u1.Function);
      slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
      return previous;
    }
  }
  return nullptr;
}

// The tool's calls, linked into this executable, go through its import
// table, so the stand-ins there see every folder the tool opens.
bool count_folder_openings() {
  system_create_file = reinterpret_cast<decltype(&CreateFileW)>(
      replace_import("CreateFileW", reinterpret_cast<void*>(&counted_create_file)));
  system_find_first_file = reinterpret_cast<decltype(&FindFirstFileExW)>(
      replace_import("FindFirstFileExW", reinterpret_cast<void*>(&counted_find_first_file)));
  return system_create_file != nullptr && system_find_first_file != nullptr;
}

}  // namespace

const bool kCountsFolderOpenings = count_folder_openings();

std::size_t folders_opened() { return opened_folders; }

// The tool opens every file by its extended-length path.
std::size_t times_file_opened(const std::string& path) {
  const std::lock_guard<std::mutex> held(opened_files_lock);
  const auto found = opened_files.find(platform::extended_wide_path(path));
  return found == opened_files.end() ? 0 : found->second;
}

// NTFS fills the gap before a far write with zeros unless the file is
// marked sparse; where marking fails the file is simply not sparse.
void create_sparse_file(const std::string& path) {
  const HANDLE file = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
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

namespace {

// The system's text for an error, as the tool gives it.
std::string reason_of(DWORD code) {
  return platform::text_of(platform::SystemError{static_cast<long>(code)});
}

}  // namespace

// Wine maps the Linux side's EPERM to ERROR_ACCESS_DENIED.
ReadOnlyFile::ReadOnlyFile(const std::string& path, bool immutable)
    : path_(path), immutable_(immutable), reason_(reason_of(ERROR_ACCESS_DENIED)) {
  if (immutable_) {
    why_not_ = "Windows has no flag that binds the administrator as Linux's immutable flag does";
    return;
  }
  if (!SetFileAttributesW(wide_path(path_).c_str(), FILE_ATTRIBUTE_READONLY)) return;
  // Wine keeps the attribute but, run as root, still opens the file for
  // writing; a Windows program cannot take on another Linux user's rights.
  const HANDLE handle =
      CreateFileW(wide_path(path_).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  active_ = handle == INVALID_HANDLE_VALUE;
  if (active_) return;
  CloseHandle(handle);
  why_not_ =
      "no unprivileged user can be had: Wine run as root writes read-only files, and a "
      "Windows program cannot take on another Linux user's rights";
}

ReadOnlyFile::~ReadOnlyFile() {
  SetFileAttributesW(wide_path(path_).c_str(), FILE_ATTRIBUTE_NORMAL);
}

UnwritableFolder::UnwritableFolder(const std::string& folder)
    : folder_(folder),
      why_not_(
          "a Windows program cannot take on another user's rights, and Wine's token is "
          "always elevated") {}

UnwritableFolder::~UnwritableFolder() = default;

ProtectedFolder::ProtectedFolder(const std::string& folder)
    : folder_(folder), reason_(reason_of(ERROR_ACCESS_DENIED)) {
  active_ = under_wine() && made_on_the_linux_side({"protect", unix_path_of(folder_)});
}

ProtectedFolder::~ProtectedFolder() {
  if (active_) made_on_the_linux_side({"unprotect", unix_path_of(folder_)});
}

ProtectedFile::ProtectedFile(const std::string& file)
    : file_(file), reason_(reason_of(ERROR_ACCESS_DENIED)) {
  active_ = under_wine() && made_on_the_linux_side({"protect", unix_path_of(file_)});
}

ProtectedFile::~ProtectedFile() {
  if (active_) made_on_the_linux_side({"unprotect", unix_path_of(file_)});
}

HeldFile::HeldFile(const std::string& file) : reason_(reason_of(ERROR_SHARING_VIOLATION)) {
  const HANDLE handle = CreateFileW(wide_path(file).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  active_ = handle != INVALID_HANDLE_VALUE;
  if (active_) handle_ = reinterpret_cast<std::intptr_t>(handle);
}

HeldFile::~HeldFile() {
  if (active_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

FullDisk::FullDisk(const std::string& folder, const std::string&)
    : folder_(folder), reason_(reason_of(ERROR_DISK_FULL)) {
  mounted_ = under_wine() && made_on_the_linux_side({"tmpfs", unix_path_of(folder_), "64k"});
  active_ = mounted_;
}

FullDisk::~FullDisk() {
  if (mounted_) made_on_the_linux_side({"unmount", unix_path_of(folder_)});
}

FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() = default;

}  // namespace test_platform
