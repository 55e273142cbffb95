#include "paths/found_path.h"

#include "paths/path_pieces.h"
#include "text/path_steps.h"

#include <utility>

FoundPath::FoundPath(const std::string& folder, const std::string& name)
    : path_(folder + name), name_at_(folder.size() + PathSteps(name).start_of_last()) {}

FoundPath::FoundPath(std::string path) : path_(std::move(path)), name_at_(name_start(path_)) {}
