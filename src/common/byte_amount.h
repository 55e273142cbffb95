#pragma once

#include <cstdint>
#include <string>

// A number of bytes as a person reads it, in decimal units with one digit
// after the point: "812 B", "4.2 GB".
std::string byte_amount(std::uint64_t bytes);
