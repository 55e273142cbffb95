#pragma once

// Writers of the tool's input formats, for tests and the sample generator.
// Everything is built from zlib itself and plain bytes, so a test shows the
// exact file it feeds the tool.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Four bytes, most significant first.
std::string be32(std::uint32_t value);

// One zlib stream (RFC 1950) of `data`.
std::string zlib_stream(std::string_view data, int level = 6);

// One zlib stream of `mebibytes` MiB of zero bytes, made in milliseconds
// whatever its size (about 1 KiB of stream per MiB).
std::string zlib_stream_of_zeros(std::uint64_t mebibytes);

// The same data in the gzip format (RFC 1952), which the tool does not read.
std::string gzip_stream(std::string_view data);

// A zlib stream that needs the preset dictionary to be decoded.
std::string zlib_stream_with_dictionary(std::string_view data, std::string_view dictionary);

// Deterministic bytes that compress about as well as game data do: text-like
// runs mixed with noise.
std::string sample_bytes(std::size_t size, std::uint32_t seed = 1);

// A chunked zlib file: each element becomes one chunk, its big-endian length
// followed by its bytes as they are (usually a zlib_stream).
std::string chunked_file(const std::vector<std::string>& chunks);

// A chunked zlib file whose chunks decode to the given pieces, in order.
std::string chunked_file_of(const std::vector<std::string>& decoded_pieces);

// EARC archives: a 28-byte header, rows of 56 bytes, then the data area.
constexpr std::size_t kEarcHeaderSize = 28;
constexpr std::size_t kEarcRowSize = 56;
constexpr std::size_t kEarcNameSize = 48;

struct EarcEntryFixture {
  std::string name;  // up to 48 bytes; shorter names are padded with NULs
  std::string data;
  std::uint32_t raw_word = 0;
};

std::string earc_header(std::uint32_t data_offset, std::uint32_t entry_count,
                        std::string_view magic = "EARC");
std::string earc_row(std::uint32_t size, std::string_view name, std::uint32_t raw_word = 0);

// A well-formed archive whose data area follows the table directly.
std::string earc_archive(const std::vector<EarcEntryFixture>& entries);
