/*
 * Gives the fuzz targets a scratch folder per process, silent console streams and small file
 * helpers. A target writes its input into the folder, runs the code under test, then has the
 * folder checked for strays. A failed write or a stray name aborts the process, which libFuzzer
 * reports as a crash.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <streambuf>

namespace fs = std::filesystem;

namespace fuzz_support {

namespace {

class NullBuffer : public std::streambuf {
 protected:
  // not_eof turns even an eof argument into a success value, so the stream sees no failed write.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

fs::path scratch_base() {
  std::error_code error;
  if (fs::is_directory("/dev/shm", error)) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

const std::string& scratch_folder() {
  static const std::string folder = [] {
    const fs::path path = scratch_base() / ("elixir-fuzz-" + std::to_string(getpid()));
    // Process ids are reused, so an earlier run may have left this folder behind.
    fs::remove_all(path);
    fs::create_directories(path);
    return path.string() + "/";
  }();
  return folder;
}

void silence_console() {
  // Static because the streams keep the pointer after this function returns.
  static NullBuffer null_buffer;
  std::cout.rdbuf(&null_buffer);
  // The causes of failures: libFuzzer's own reports go to stderr's
  // descriptor, not through std::cerr.
  std::cerr.rdbuf(&null_buffer);
}

void write_input(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The flush brings out write errors that buffering would otherwise hide until the destructor.
  if (!out.flush()) std::abort();
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expect_only(const std::string& folder, std::initializer_list<std::string> allowed) {
  // Looks one level deep; an allowed name need not be present.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
      std::fprintf(stderr, "written outside its place: %s\n", name.c_str());
      std::abort();
    }
  }
}

}  // namespace fuzz_support
