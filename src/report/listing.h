#pragma once

#include <string>
#include <vector>

// Lists in words, for the verdict.

// "A", "A and B", "A, B and C"; empty for no item.
std::string listed(const std::vector<std::string>& items);

// The first few of `names` listed, the rest counted: "A, B, C and 4 more".
std::string few_named(const std::vector<std::string>& names);
