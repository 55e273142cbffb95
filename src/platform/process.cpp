// What the running process is on both systems; the system's own answers
// are the bodies'.

#include "platform/process.h"

namespace platform {

namespace {

std::optional<bool>& injected_elevation() {
  static std::optional<bool> answer;
  return answer;
}

}  // namespace

bool runs_elevated() {
  static const bool elevated = system_runs_elevated();
  return injected_elevation().value_or(elevated);
}

void answer_runs_elevated(std::optional<bool> answer) { injected_elevation() = answer; }

}  // namespace platform
