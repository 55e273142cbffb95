// Arbitrary bytes as an EARC archive, under one of several names: the last
// byte, which the format never reads, picks the name, so that names whose
// stem is empty or only dots meet every kind of archive. Whatever the names,
// nothing may appear beside the archive but its folder, and nothing at all
// in the folder around the archive's own.

#include "earc/extract_earc_archive.h"
#include "fuzz_support.h"

#include <filesystem>
#include <iterator>
#include <string>

namespace {

const char* const kStems[] = {"input", "", ".", "..", "...", "....", "a.", ". .", " ", "x y"};

// Where the archive lies, one level below the scratch folder.
const std::string& archive_directory() {
  static const std::string directory = [] {
    const std::string path = fuzz_support::scratch_folder() + "area/";
    std::filesystem::create_directories(path);
    return path;
  }();
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz_support::silence_console(), true);
  (void)ready;
  const std::string stem = size == 0 ? "input" : kStems[data[size - 1] % std::size(kStems)];
  const std::string name = stem + ".ELIXIR";
  fuzz_support::write_input(archive_directory() + name, data, size);
  extract_earc_archive(archive_directory() + name);
  fuzz_support::expect_only(fuzz_support::scratch_folder(), {"area"});
  const bool own_folder = stem != "" && stem != "." && stem != "..";
  if (own_folder) {
    fuzz_support::expect_only(archive_directory(), {name, stem});
    std::filesystem::remove_all(archive_directory() + stem);
  } else {
    fuzz_support::expect_only(archive_directory(), {name});
  }
  std::filesystem::remove(archive_directory() + name);
  return 0;
}
