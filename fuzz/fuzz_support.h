#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// What every fuzz target shares: a scratch folder in memory, quiet console
// output, and a check that an input left nothing behind but what it may.
namespace fuzz_support {

// A folder of this process's own under /dev/shm (or the temporary folder),
// ending in '/'; made on first use.
const std::string& scratch_folder();

// Sends std::cout and std::cerr to nowhere for the rest of the process.
void silence_console();

// Writes the input to `path`, replacing what was there.
void write_input(const std::string& path, const std::uint8_t* data, std::size_t size);

// The file's bytes; empty where it cannot be read.
std::string read_whole(const std::string& path);

// Aborts, so that the fuzzer keeps the input, when `folder` holds anything
// besides `allowed` (names directly inside it).
void expect_only(const std::string& folder, std::initializer_list<std::string> allowed);

}  // namespace fuzz_support
