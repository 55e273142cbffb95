/*
 * Makes and owns one temporary folder per object, through which tests write, read and list files
 * by relative name. The constructor settles the root with a trailing separator, and the file
 * operations build on that by joining it to the converted relative name. Paths pass through
 * test_platform on their way to the file system and back, so names get the platform's own
 * treatment. Failures to create, write or open are thrown; those of the final removal are not.
 */
#include "temp_tree.h"

#include "platform/fs.h"
#include "platform/names.h"
#include "test_platform.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string native(std::string relative) {
  std::replace(relative.begin(), relative.end(), '/', platform::kPathSeparator);
  return relative;
}

// The stamp stays the same across attempts while the counter moves on, so a name already taken,
// for which create_directory yields false, leads to a new one. Other errors also use up an
// attempt, and the hundredth failure throws.
fs::path fresh_folder() {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        fs::temp_directory_path() /
        ("elixir-test-" + std::to_string(stamp) + "-" + std::to_string(counter.fetch_add(1)));
    std::error_code error;
    if (fs::create_directory(candidate, error)) return candidate;
  }
  throw std::runtime_error("cannot create a temporary folder");
}

}  // namespace

void TempTree::open_to_every_user() const {
  namespace fs = std::filesystem;
  fs::permissions(test_platform::file_path(root_),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec);
}

TempTree::TempTree() {
  const fs::path folder = fresh_folder();
  // Readable by every user, so that a test may drop its privileges.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  root_ = test_platform::narrow_path(folder);
  // path() appends names directly, so without this separator "a" would land beside the folder.
  if (root_.back() != platform::kPathSeparator) root_ += platform::kPathSeparator;
}

TempTree::~TempTree() {
  // Special files must go before the tree does. An exception may not leave a destructor, as that
  // would end the program.
  try {
    test_platform::remove_special_files_below(root_);
  } catch (const std::exception&) {
    return;  // keep the tree rather than remove what its links lead to
  }
  test_platform::remove_tree(root_);
}

std::string TempTree::path(const std::string& relative) const { return root_ + native(relative); }

void TempTree::write_file(const std::string& relative, const std::string& bytes) const {
  std::ofstream out(test_platform::file_path(path(relative)), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one check covers them as
  // well as the flush.
  if (!out.flush()) throw std::runtime_error("cannot write " + relative);
}

std::string TempTree::read_file(const std::string& relative) const {
  std::ifstream in(test_platform::file_path(path(relative)), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempTree::make_directory(const std::string& relative) const {
  fs::create_directories(test_platform::file_path(path(relative)));
}

void TempTree::rename(const std::string& from, const std::string& to) const {
  fs::rename(test_platform::file_path(path(from)), test_platform::file_path(path(to)));
}

bool TempTree::exists(const std::string& relative) const {
  std::error_code error;
  // The link itself is examined, so one that leads nowhere still exists; a status that cannot be
  // read counts as absent.
  return fs::exists(fs::symlink_status(test_platform::file_path(path(relative)), error));
}

std::vector<std::string> TempTree::listing() const {
  std::vector<std::string> entries = test_platform::entries_below(root_);
  // Order is by byte: "a.txt" comes before "a/", since '.' is 0x2E and '/' is 0x2F.
  std::sort(entries.begin(), entries.end());
  return entries;
}
