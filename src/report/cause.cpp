#include "report/cause.h"

#include "common/messages.h"
#include "platform/names.h"
#include "platform/process.h"
#include "text/name_rules.h"

#include <fmt/format.h>

namespace {

std::string_view elevation_words() {
  return platform::kElevation == platform::Elevation::administrator ? message::kRunAsAdministrator
                                                                    : message::kRunWithSudo;
}

std::string remedy_text(Remedy remedy, bool elevated) {
  const bool elevate = !elevated;
  switch (remedy) {
    case Remedy::folder_protected:
      return elevate ? fmt::format(FMT_STRING(message::kRemedyFolderProtectedOrElevate),
                                   elevation_words())
                     : std::string(message::kRemedyFolderProtected);
    case Remedy::file_protected:
      return elevate ? fmt::format(FMT_STRING(message::kRemedyFileProtectedOrElevate),
                                   elevation_words())
                     : std::string(message::kRemedyFileProtected);
    case Remedy::file_read_only:
      return std::string(message::kRemedyFileReadOnly);
    case Remedy::file_immutable:
      return std::string(message::kRemedyFileImmutable);
    case Remedy::folder_immutable:
      return std::string(message::kRemedyFolderImmutable);
    case Remedy::disk_read_only:
      return std::string(message::kRemedyDiskReadOnly);
    case Remedy::write_protected:
      return std::string(message::kRemedyDiskWriteProtected);
    case Remedy::file_in_use:
      return std::string(message::kRemedyFileInUse);
    case Remedy::name_refused:
      return std::string(message::kRemedyNameRefused);
    case Remedy::free_space:
      return std::string(message::kRemedyFreeSpace);
    case Remedy::move_aside:
      return std::string(message::kRemedyMoveAside);
    case Remedy::move_gzip_aside:
      return std::string(message::kRemedyMoveGzipAside);
    case Remedy::repair:
      return std::string(message::kRemedyRepair);
    case Remedy::delete_leftover:
      return std::string(message::kRemedyDeleteLeftover);
    case Remedy::rename_input:
      return std::string(message::kRemedyRenameInput);
    case Remedy::entry_not_here:
      return std::string(message::kRemedyEntryNotHere);
    case Remedy::entry_climbs_out:
      return std::string(message::kRemedyEntryClimbsOut);
    case Remedy::entry_no_file:
      return std::string(message::kRemedyEntryNamesNothing);
    case Remedy::none:
      break;
  }
  return {};
}

// What to do about an archive entry that the rule refuses.
Remedy remedy_of_entry_name(NameFault fault) {
  switch (fault) {
    case NameFault::climbs_out:
      return Remedy::entry_climbs_out;
    case NameFault::windows_device:
    case NameFault::windows_reserved:
      return Remedy::entry_not_here;
    case NameFault::names_nothing:
    case NameFault::none:
      break;
  }
  return Remedy::entry_no_file;
}

}  // namespace

Cause system_cause(const std::string& path, platform::SystemError error, bool writing) {
  if (writing) return write_cause(path, error, platform::kind_at(path));
  return Cause{path, error, error.means_full() ? Remedy::free_space : Remedy::none};
}

Cause write_cause(const std::string& path, platform::SystemError error,
                  std::optional<platform::FileKind> there) {
  return Cause{path, error, platform::write_refusal_of(path, error, there)};
}

std::string_view refusal_of_kind(platform::FileKind kind) {
  switch (kind) {
    case platform::FileKind::pipe:
      return message::kIsPipe;
    case platform::FileKind::socket:
      return message::kIsSocket;
    case platform::FileKind::device:
      return message::kIsDevice;
    case platform::FileKind::folder:
      return message::kIsFolder;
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

Failure failure_of(std::string_view line, Cause cause) {
  return Failure{{std::string(line)}, std::move(cause)};
}

Cause stem_refused(const std::string& folder, const std::string& stem) {
  return Cause{folder + stem, std::string(refusal_of_name(stem)), Remedy::rename_input};
}

std::string file_ends_early(const std::string& detail) {
  return fmt::format(FMT_STRING(message::kEndsEarly), detail);
}

std::string no_game_data_or_ends_early(const std::string& detail) {
  return fmt::format(FMT_STRING(message::kNoGameDataOrEndsEarly), detail);
}

std::string damaged_data(const std::string& detail) {
  return fmt::format(FMT_STRING(message::kDamagedData), detail);
}

Cause left_by_stopped_run(const Cause& cause, const std::string& maker, bool decodes) {
  return Cause{cause.path,
               decodes
                   ? fmt::format(FMT_STRING(message::kDecodedByAnotherInput), cause.reason, maker)
                   : fmt::format(FMT_STRING(message::kUnpackedByAnotherInput), cause.reason, maker),
               Remedy::delete_leftover};
}

Cause entry_refused(const std::string& archive, std::uint64_t number, const std::string& name) {
  return Cause{archive,
               fmt::format(FMT_STRING(message::kEntryName), number, name, refusal_of_name(name)),
               remedy_of_entry_name(fault_of_name(name, platform::kPathStyle))};
}

Cause short_read(const std::string& path, const platform::File& file, std::string reason,
                 Remedy remedy) {
  if (file.error().failed()) return system_cause(path, file.error(), false);
  return Cause{path, std::move(reason), remedy};
}

std::string reason_of(const Cause& cause) {
  return cause.error.failed() && cause.reason.empty() ? platform::text_of(cause.error)
                                                      : cause.reason;
}

std::vector<std::string> cause_lines(const Cause& cause, bool elevated) {
  std::vector<std::string> lines;
  const std::string reason = reason_of(cause);
  lines.push_back(cause.path.empty()
                      ? fmt::format(FMT_STRING(message::kCauseWithoutPath), reason)
                      : fmt::format(FMT_STRING(message::kCause), cause.path, reason));
  const std::string remedy = remedy_text(cause.remedy, elevated);
  if (!remedy.empty()) lines.push_back(fmt::format(FMT_STRING(message::kCauseWithoutPath), remedy));
  return lines;
}
