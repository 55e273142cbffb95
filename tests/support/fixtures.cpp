#include "fixtures.h"

#include <zlib.h>

#include <stdexcept>

std::string be32(std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  return std::string(bytes, 4);
}

std::string zlib_stream(std::string_view data, int level) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string stream(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&stream[0]), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                level) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  stream.resize(size);
  return stream;
}

namespace {

// Runs deflate over all of `data` with the given stream setup, ending with
// `flush`: Z_FINISH for a whole stream, Z_SYNC_FLUSH for a piece of one.
template <typename Setup>
std::string deflate_with(std::string_view data, int window_bits, Setup setup, int flush = Z_FINISH,
                         int level = 6) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  setup(stream);
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, flush);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  const bool done = flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK;
  if (!done || stream.avail_in != 0) throw std::runtime_error("deflate failed");
  return out;
}

void no_setup(z_stream&) {}

}  // namespace

std::string zlib_stream_of_zeros(std::uint64_t mebibytes) {
  // A raw deflate piece for one MiB of zeros, from a fresh compressor and
  // ended by a sync flush: it refers to nothing before it and ends on a byte,
  // so copies of it follow each other as they are.
  const std::string zeros(std::size_t{1} << 20, '\0');
  const std::string piece = deflate_with(zeros, -15, no_setup, Z_SYNC_FLUSH, 9);

  std::string stream = "\x78\x01";  // zlib header: deflate, 32 KiB window, no dictionary
  stream.reserve(2 + piece.size() * mebibytes + 6);
  for (std::uint64_t i = 0; i < mebibytes; ++i) stream += piece;
  stream += std::string("\x03\x00", 2);  // the last block: fixed codes, empty
  // Adler-32 of n zeros: the low sum stays 1, the high sum grows by 1 a byte.
  const std::uint64_t count = mebibytes << 20;
  return stream + be32(static_cast<std::uint32_t>(((count % 65521) << 16) | 1));
}

std::string gzip_stream(std::string_view data) {
  return deflate_with(data, 15 + 16, no_setup);
}

std::string zlib_stream_with_dictionary(std::string_view data, std::string_view dictionary) {
  return deflate_with(data, 15, [dictionary](z_stream& stream) {
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                         static_cast<uInt>(dictionary.size()));
  });
}

std::string sample_bytes(std::size_t size, std::uint32_t seed) {
  static const char* const words[] = {"texture ", "mesh ", "0.5f, ", "level_", "\n",
                                      "sound/", "<node id=\"", "\"/>", "ELIXIR ", "\t"};
  std::string bytes;
  bytes.reserve(size + 16);
  std::uint32_t state = seed * 2654435761u + 1;
  while (bytes.size() < size) {
    state = state * 1664525u + 1013904223u;
    if ((state >> 28) < 11) {
      bytes += words[(state >> 8) % 10];
    } else {
      bytes += static_cast<char>(state >> 16);
    }
  }
  bytes.resize(size);
  return bytes;
}

std::string chunked_file(const std::vector<std::string>& chunks) {
  std::string file;
  for (const std::string& chunk : chunks) {
    file += be32(static_cast<std::uint32_t>(chunk.size()));
    file += chunk;
  }
  return file;
}

std::string chunked_file_of(const std::vector<std::string>& decoded_pieces) {
  std::vector<std::string> chunks;
  for (const std::string& piece : decoded_pieces) chunks.push_back(zlib_stream(piece));
  return chunked_file(chunks);
}

std::string earc_header(std::uint32_t data_offset, std::uint32_t entry_count,
                        std::string_view magic) {
  return std::string(magic) + be32(0) + be32(0) + be32(0) + be32(data_offset) +
         be32(entry_count) + be32(0);
}

std::string earc_row(std::uint32_t size, std::string_view name, std::uint32_t raw_word) {
  if (name.size() > kEarcNameSize) throw std::invalid_argument("EARC name over 48 bytes");
  std::string row = be32(raw_word) + be32(size) + std::string(name);
  row.resize(kEarcRowSize, '\0');
  return row;
}

std::string earc_archive(const std::vector<EarcEntryFixture>& entries) {
  const auto count = static_cast<std::uint32_t>(entries.size());
  std::string archive = earc_header(count * static_cast<std::uint32_t>(kEarcRowSize), count);
  for (const EarcEntryFixture& entry : entries) {
    archive += earc_row(static_cast<std::uint32_t>(entry.data.size()), entry.name, entry.raw_word);
  }
  for (const EarcEntryFixture& entry : entries) archive += entry.data;
  return archive;
}
