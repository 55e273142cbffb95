#include "report/cause.h"

#include "common/messages.h"
#include "paths/name_rules.h"
#include "platform/names.h"

#include <fmt/format.h>

namespace {

std::string_view remedy_text(Remedy remedy) {
  switch (remedy) {
    case Remedy::own_copy:
      return message::kRemedyOwnCopy;
    case Remedy::free_space:
      return message::kRemedyFreeSpace;
    case Remedy::none:
      break;
  }
  return {};
}

}  // namespace

Cause system_cause(const std::string& path, platform::SystemError error, bool writing) {
  Cause cause{path, platform::text_of(error), Remedy::none};
  if (error.means_full()) cause.remedy = Remedy::free_space;
  if (writing && error.means_denied()) cause.remedy = Remedy::own_copy;
  return cause;
}

std::string_view refusal_of_kind(platform::FileKind kind) {
  switch (kind) {
    case platform::FileKind::pipe_or_socket:
      return message::kIsPipe;
    case platform::FileKind::device:
      return message::kIsDevice;
    default:
      return message::kIsNoFile;
  }
}

Cause input_cause(const std::string& path, const platform::File& file) {
  if (!file.is_open()) return system_cause(path, file.error(), false);
  return Cause{path, std::string(refusal_of_kind(file.kind())), Remedy::none};
}

std::string_view refusal_of_name(const std::string& name) {
  switch (fault_of_name(name, platform::kPathStyle)) {
    case NameFault::climbs_out:
      return message::kNameClimbsOut;
    case NameFault::windows_device:
      return message::kNameIsDevice;
    case NameFault::windows_reserved:
      return message::kNameIsReserved;
    case NameFault::names_nothing:
    case NameFault::none:
      break;
  }
  return message::kNameNamesNothing;
}

std::vector<std::string> cause_lines(const Cause& cause) {
  std::vector<std::string> lines;
  lines.push_back(cause.path.empty()
                      ? fmt::format(FMT_STRING(message::kCauseWithoutPath), cause.reason)
                      : fmt::format(FMT_STRING(message::kCause), cause.path, cause.reason));
  const std::string_view remedy = remedy_text(cause.remedy);
  if (!remedy.empty()) lines.push_back(fmt::format(FMT_STRING(message::kCauseWithoutPath), remedy));
  return lines;
}
