#include "platform/windows/wine_devices.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A mount point in the form in which Wine names files with their links
// resolved: its own conversion of the Linux path, which names a path below a
// drive's root by that drive, without the extended-length prefix and a
// closing separator ("C:\\users", "Z:\\mnt\\disk").
struct Mount {
  std::wstring point;
  std::uint64_t device = 0;
};

using DosFileName = WCHAR*(CDECL*)(const char*);

// Wine's own exports, which convert between its Windows paths and Linux
// ones; null on Windows.
template <typename Function>
Function wine_export(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

// The tag keeps a device apart from every 32-bit volume serial.
constexpr std::uint64_t kDeviceTag = std::uint64_t{1} << 63;

// The mount table writes a space, a tab, a line feed and a backslash in a
// path as '\' and three octal digits.
std::string unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits(field.substr(i + 1, 3));
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        text += static_cast<char>(std::strtoul(digits.c_str(), nullptr, 8));
        i += 3;
        continue;
      }
    }
    text += field[i];
  }
  return text;
}

// Without the extended-length prefix and a closing separator, but that of
// a drive's root.
std::wstring plain_form(std::wstring path) {
  if (path.compare(0, 4, L"\\\\?\\") == 0) path.erase(0, 4);
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

// One line of /proc/self/mountinfo: "id parent major:minor root point ...".
bool parse_mount(std::string_view line, DosFileName dos_name, Mount& mount) {
  std::vector<std::string_view> fields;
  while (fields.size() < 5) {
    const std::size_t end = line.find(' ');
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + 1);
  }
  if (fields.size() < 5) return false;
  const std::string device(fields[2]);
  char* rest = nullptr;
  const unsigned long major = std::strtoul(device.c_str(), &rest, 10);
  if (rest == nullptr || *rest != ':') return false;
  const unsigned long minor = std::strtoul(rest + 1, &rest, 10);
  if (*rest != '\0') return false;
  mount.device = kDeviceTag | (std::uint64_t{major} << 32) | minor;
  WCHAR* const point = dos_name(unescaped(fields[4]).c_str());
  if (point == nullptr) return false;
  mount.point = plain_form(point);
  HeapFree(GetProcessHeap(), 0, point);
  return !mount.point.empty();
}

std::string file_text(const std::wstring& path) {
  std::string text;
  if (path.empty()) return text;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char buffer[16384];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) != FALSE && got > 0) {
    text.append(buffer, got);
  }
  CloseHandle(file);
  return text;
}

// The mounts of this process, in the table's order: a later mount over
// the same point hides the earlier one. The table is read at each call, as
// mounts come and go, and converted again only when it changed.
const std::vector<Mount>& mounts() {
  static std::string table_text;
  static std::vector<Mount> table;
  static const auto dos_name = wine_export<DosFileName>("wine_get_dos_file_name");
  if (dos_name == nullptr) return table;
  static const std::wstring table_path = [] {
    WCHAR* const path = dos_name("/proc/self/mountinfo");
    std::wstring converted = path != nullptr ? path : L"";
    if (path != nullptr) HeapFree(GetProcessHeap(), 0, path);
    return converted;
  }();
  std::string text = file_text(table_path);
  if (text == table_text) return table;
  table_text = std::move(text);
  table.clear();
  std::string_view rest = table_text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    Mount mount;
    if (parse_mount(rest.substr(0, end), dos_name, mount)) table.push_back(std::move(mount));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return table;
}

bool lies_below(const std::wstring& path, const std::wstring& point) {
  if (path.compare(0, point.size(), point) != 0) return false;
  return path.size() == point.size() || point.back() == L'\\' || path[point.size()] == L'\\';
}

// The open file's path with its links resolved, in Wine's form.
std::wstring final_path_of(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD room = static_cast<DWORD>(path.size());
    const DWORD length = GetFinalPathNameByHandleW(handle, &path[0], room, VOLUME_NAME_DOS);
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return plain_form(path);
    }
    path.resize(length + 1);
  }
}

}  // namespace

// A file whose serial is 0 lies on a file system that holds no drive's
// root, so the mount point of that file system lies below the drive root
// that names the file, and Wine names both by that drive.
std::uint64_t wine_device_volume(HANDLE handle) {
  const std::vector<Mount>& table = mounts();
  if (table.empty()) return 0;
  const std::wstring path = final_path_of(handle);
  std::uint64_t device = 0;
  std::size_t longest = 0;
  for (const Mount& mount : table) {
    if (mount.point.size() >= longest && lies_below(path, mount.point)) {
      longest = mount.point.size();
      device = mount.device;
    }
  }
  return device;
}

}  // namespace platform
