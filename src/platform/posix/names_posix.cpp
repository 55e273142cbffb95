#include "platform/names.h"

#include <climits>

namespace platform {

const char kPathSeparator = '/';
const PathStyle kPathStyle = PathStyle::posix;

// Linux's own limits: a path of PATH_MAX - 1 bytes, a name of 255.
const PieceCapacities kPieceCapacities = {2, PATH_MAX - 1, 255, 255};

std::string entry_name_to_open(std::string entry_name) { return entry_name; }

bool same_path_spelling(const std::string& a, const std::string& b) { return a == b; }

bool is_alias_of(const std::string&, const std::string&) { return false; }

}  // namespace platform
