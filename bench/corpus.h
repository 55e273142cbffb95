#pragma once

// Sample bytes taken from real files, so that what the benchmark trees hold
// compresses the way game data do: text, machine code and blobs that are
// already compressed, side by side.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Reads the heads of the regular files below the sources in sorted path
// order, each counted as binary, text or compressed by its first bytes, until
// each kind has its share; then interleaves the kinds in 1 MiB pieces. The
// same files give the same corpus.
std::string gather_corpus(const std::vector<std::filesystem::path>& sources, std::size_t size);

// `size` bytes of the corpus from `offset` on, wrapping round at its end.
std::string corpus_slice(const std::string& corpus, std::uint64_t offset, std::size_t size);
