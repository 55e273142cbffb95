#include "io/read_be32.h"

namespace io {

std::uint32_t read_be32(std::istream& in) {
  char bytes[4] = {0, 0, 0, 0};
  in.read(bytes, sizeof bytes);
  return be32_of(bytes);
}

std::uint32_t be32_of(const char* bytes) {
  const auto byte = [bytes](int at) {
    return std::uint32_t{static_cast<unsigned char>(bytes[at])};
  };
  return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

}  // namespace io
