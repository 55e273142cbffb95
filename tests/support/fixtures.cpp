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
