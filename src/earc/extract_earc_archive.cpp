#include "earc/extract_earc_archive.h"

#include "common/messages.h"
#include "common/plural.h"
#include "common/stage_extensions.h"
#include "common/stdout_lines.h"
#include "earc/copy_entry_data.h"
#include "earc/earc_format.h"
#include "earc/written_names.h"
#include "io/file_stream.h"
#include "io/input_stream.h"
#include "io/output_file.h"
#include "io/run.h"
#include "paths/path_below.h"
#include "paths/path_pieces.h"
#include "platform/fs.h"
#include "platform/names.h"
#include "platform/process.h"
#include "report/cause.h"
#include "text/ascii.h"

#include <fmt/format.h>

#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Data positions run past 4 GiB in large archives; the stream must be able to
// reach them on every build.
static_assert(std::numeric_limits<std::streamoff>::digits >= 63, "std::streamoff is not 64-bit");

namespace {

// The header, the table and small entries are read through a buffer of
// this size; larger reads go straight from the file into the entry's piece.
constexpr std::size_t kArchiveBufferSize = 64 * 1024;

// A name as the file system compares it: on Windows in ASCII lower case,
// made in `room`.
std::string_view compared_name(const std::string& name, std::string& room) {
  if (platform::kPathStyle != PathStyle::windows) return name;
  room = ascii_folded(name);
  return room;
}

// The name that an entry's file is opened by.
std::string name_to_open(const EarcEntry& entry) {
  return platform::entry_name_to_open(entry_name(entry));
}

// One archive being unpacked: its file and stream, its length, its folder,
// and the entry at work. Its entries share it while they are extracted.
struct Archive {
  const FoundPath& input;
  const std::string& path;  // the input's
  const platform::File& file;
  std::istream& stream;
  std::uint64_t length;
  const std::string& folder;  // empty when the archive's name gives no folder of its own
  // Why the folder could not be made, decided when it was not, given as the
  // cause when its first entry's file cannot be created; none when it was
  // made or was there.
  std::optional<Cause> folder_failure;
  EntryCopying copying;    // shared by every entry
  std::string entry_path;  // the path of the entry at work, its room reused by every entry
  io::Run& run;
  std::uint64_t entry_number = 0;  // of the entry being extracted, from 1
  // The names the entries were written by, as the file system compares
  // them (without regard to ASCII case on Windows): a later entry of one of
  // them replaces the data of the entry that wrote it last.
  WrittenNames written;

  void tell_if_replacing(const std::string& name) {
    std::string room;
    const std::optional<std::uint32_t> earlier =
        written.record(compared_name(name, room), static_cast<std::uint32_t>(entry_number));
    if (!earlier) return;
    run.report_shortfall(
        {Shortfall::entry_replaced,
         Cause{path, fmt::format(FMT_STRING(message::kReplacesEntry), entry_number, *earlier)}});
  }

  // A read that came up short: the system's error where there is one, or
  // what the data say.
  Cause short_read(std::string reason) const {
    return ::short_read(path, file, std::move(reason), Remedy::repair);
  }
  Cause data_past_end(std::uint64_t end) const {
    return Cause{
        path,
        file_ends_early(fmt::format(FMT_STRING(message::kEntryPastEnd), entry_number, end, length)),
        Remedy::repair};
  }
  Cause table_past_end(std::uint32_t count) const {
    return Cause{path,
                 file_ends_early(FORMAT_PLURAL(message::kTablePastEnd, count, count,
                                               earc_table_end(count), length)),
                 Remedy::repair};
  }
};

bool seek_to(std::istream& archive, std::uint64_t position) {
  if (position > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) {
    return false;
  }
  return static_cast<bool>(archive.seekg(static_cast<std::streamoff>(position), std::ios::beg));
}

// The folder named after the archive, ending in a separator; empty when that
// name would not make a new folder strictly inside the archive's directory
// (a stem that is empty, "." or "..", or one the system takes elsewhere).
std::string archive_folder_of(const FoundPath& input) {
  const std::optional<std::string> folder = path_below(input.folder(), stem_of(input.name()));
  return folder ? *folder + platform::kPathSeparator : std::string();
}

// Why the entry's file cannot be created where its name or its folder
// gives none.
Cause no_place_for(const Archive& archive, const std::string& name) {
  if (archive.folder.empty()) {
    return stem_refused(archive.input.folder(), stem_of(archive.input.name()));
  }
  return entry_refused(archive.path, archive.entry_number, name);
}

bool extract_entry(Archive& archive, const EarcEntry& entry, std::uint64_t data_position) {
  // Set for every entry, even where the last read stopped there already. A
  // position past the end is accepted; only reading from it fails.
  if (!seek_to(archive.stream, data_position)) {
    return archive.run.report_failure(
        stdout_line::kSeekFailure,
        archive.short_read(
            fmt::format(FMT_STRING(message::kEntryOutOfReach), archive.entry_number)));
  }

  // Only places strictly inside the folder are written to.
  const std::string name = name_to_open(entry);
  const std::string& path = archive.entry_path;
  if (archive.folder.empty() || !make_path_below(archive.folder, name, archive.entry_path)) {
    return archive.run.report_failure(stdout_line::kCreateFailure, no_place_for(archive, name));
  }
  io::OutputFile out(archive.run);
  if (!out.open(path, archive.file.identity())) {
    // The folder's own failure tells why its first entry has no place.
    const bool first_in_lost_folder = archive.entry_number == 1 && archive.folder_failure;
    return archive.run.report_failure(stdout_line::kCreateFailure, first_in_lost_folder
                                                                       ? *archive.folder_failure
                                                                       : out.cause(path));
  }

  out.expect_size(entry.size);
  archive.tell_if_replacing(name);

  // Checked before anything is changed: data running past the archive's end
  // leave a file that was there as it was, whatever size the table claims.
  // Data that are there empty it, a size of 0 too: the archive says so.
  const std::uint64_t left = data_position < archive.length ? archive.length - data_position : 0;
  if (entry.size > left) {
    return archive.run.report_failure(stdout_line::kReadFailure,
                                      archive.data_past_end(data_position + entry.size));
  }
  if (!out.discard_old_data()) {
    return archive.run.report_failure(stdout_line::kWriteFailure, out.cause(path));
  }
  io::Meter& meter = archive.run.meter();
  const EntryData data{archive.file, archive.stream, data_position, entry.size};
  switch (copy_entry_data(data, out, archive.copying, meter)) {
    case EntryCopy::copied:
      break;
    case EntryCopy::no_memory:
      return archive.run.report_failure(
          stdout_line::kReadFailure,
          Cause{archive.path,
                fmt::format(FMT_STRING(message::kEntryNeedsMemory), archive.entry_number)});
    case EntryCopy::read_failed:
      return archive.run.report_failure(
          stdout_line::kReadFailure,
          archive.short_read(fmt::format(FMT_STRING(message::kEntry), archive.entry_number)));
    case EntryCopy::write_failed:
      return archive.run.report_failure(stdout_line::kWriteFailure, out.cause(path));
  }

  if (!out.close()) return archive.run.report_failure(stdout_line::kWriteFailure, out.cause(path));
  return true;
}

// Reads the header and, where it names entries, the whole table, which is
// read only from an archive whose length is known. What went wrong, where
// something did; nothing is printed.
std::optional<Failure> read_header_and_table(const Archive& archive, bool length_known,
                                             EarcHeader& header, std::vector<EarcEntry>& entries) {
  switch (read_earc_header(archive.stream, header)) {
    case EarcHeaderRead::read:
      break;
    case EarcHeaderRead::cut_short:
      return failure_of(stdout_line::kReadFailure,
                        archive.short_read(file_ends_early(
                            FORMAT_PLURAL(message::kHeaderCut, archive.length, archive.length))));
    case EarcHeaderRead::not_earc:
      return failure_of(stdout_line::kInvalidArchive,
                        Cause{archive.path, std::string(message::kNotEarc), Remedy::move_aside});
  }
  if (header.entry_count == 0) return std::nullopt;
  if (!length_known) {
    return failure_of(stdout_line::kSeekFailure,
                      archive.short_read(std::string(message::kLengthUnknown)));
  }
  switch (read_earc_table(archive.stream, header.entry_count, archive.length, entries)) {
    case EarcTableRead::read:
      return std::nullopt;
    case EarcTableRead::past_end:
      return failure_of(stdout_line::kReadFailure, archive.table_past_end(header.entry_count));
    case EarcTableRead::cut_short:
      break;
  }
  return failure_of(
      stdout_line::kReadFailure,
      archive.short_read(file_ends_early(fmt::format(FMT_STRING(message::kRowCut), archive.length,
                                                     entries.size() + 1, header.entry_count))));
}

}  // namespace

bool extract_earc_archive(const FoundPath& input, io::Run& run) {
  const std::string& path = input.path();
  platform::File archive_file;
  if (!io::open_regular_input(path, archive_file)) {
    return run.report_failure(stdout_line::kOpenFailure, input_cause(path, archive_file));
  }
  io::FileInputStream archive_stream(archive_file, kArchiveBufferSize);

  // Made before anything is read, so every later failure leaves it behind. A
  // folder that exists is used as it is; one that cannot be made, or that the
  // archive's name does not give, shows when the first entry's file cannot be
  // created.
  const std::string folder = archive_folder_of(input);
  std::optional<Cause> folder_failure;
  platform::SystemError folder_error;
  if (!folder.empty() && !platform::create_folder(folder, folder_error) &&
      !folder_error.means_exists()) {
    folder_failure = system_cause(folder.substr(0, folder.size() - 1), folder_error, true);
  }

  // Measured from the start: the table and every entry's data are checked
  // against it.
  const std::optional<std::uint64_t> length = io::bytes_left(archive_stream);
  // The whole table is read first: a table cut short writes no entry file.
  std::vector<EarcEntry> entries;
  Archive archive{input,
                  path,
                  archive_file,
                  archive_stream,
                  length.value_or(0),
                  folder,
                  folder_failure,
                  EntryCopying(),
                  std::string(),
                  run,
                  0,
                  WrittenNames([&entries](std::uint32_t number) {
                    std::string room;
                    return std::string(compared_name(name_to_open(entries[number - 1]), room));
                  })};
  EarcHeader header;
  if (const std::optional<Failure> failure =
          read_header_and_table(archive, length.has_value(), header, entries)) {
    return run.report(*failure);
  }
  if (entries.empty()) return true;

  std::uint64_t total = 0;
  for (const EarcEntry& entry : entries) total += entry.size;
  run.meter().start(total);
  std::uint64_t data_position = EarcHeader::kSize + header.data_offset;
  for (const EarcEntry& entry : entries) {
    ++archive.entry_number;
    if (!extract_entry(archive, entry, data_position)) return false;
    data_position += entry.size;
  }
  return true;
}

bool extract_earc_archive(const FoundPath& input) {
  io::Run run(platform::runs_elevated(), {kStageExtensions.begin(), kStageExtensions.end()});
  return extract_earc_archive(input, run);
}
