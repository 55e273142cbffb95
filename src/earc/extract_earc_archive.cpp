#include "earc/extract_earc_archive.h"

#include "common/byte_buffer.h"
#include "common/input_stream.h"
#include "common/messages.h"
#include "earc/copy_entry_data.h"
#include "earc/earc_format.h"
#include "paths/entry_path.h"
#include "paths/path_pieces.h"
#include "platform/console.h"
#include "platform/file_stream.h"
#include "platform/output_file.h"
#include "platform/platform.h"

#include <istream>
#include <limits>
#include <optional>
#include <vector>

// Data positions run past 4 GiB in large archives; the stream must be able to
// reach them on every build.
static_assert(std::numeric_limits<std::streamoff>::digits >= 63, "std::streamoff is not 64-bit");

namespace {

// The header, the table and small entries are read through a buffer of
// this size; larger reads go straight from the file into the entry's piece.
constexpr std::size_t kArchiveBufferSize = 64 * 1024;

// What the entries of one archive share while they are extracted.
struct Extraction {
  platform::FileIdentity archive_identity;  // no entry's file may be the archive
  std::istream& archive;
  std::uint64_t length;
  const std::string& folder;  // empty when the archive's name gives no folder of its own
  ByteBuffer piece;           // reused by every entry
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
std::string archive_folder_of(const std::string& path) {
  const std::optional<std::string> folder = path_below(directory_of(path), stem_of(path));
  return folder ? *folder + platform::kPathSeparator : std::string();
}

bool extract_entry(Extraction& call, const EarcEntry& entry, std::uint64_t data_position) {
  // Set for every entry, even where the last read stopped there already. A
  // position past the end is accepted; only reading from it fails.
  if (!seek_to(call.archive, data_position)) return report_failure(message::kSeekFailure);

  // Only places strictly inside the folder are written to.
  const std::optional<std::string> path =
      call.folder.empty() ? std::nullopt
                          : path_below(call.folder, platform::system_name_of(entry_name(entry)));
  platform::OutputFile out;
  if (!path || !out.open(*path, call.archive_identity)) return report_failure(message::kCreateFailure);

  // Checked before anything is changed: data running past the archive's end
  // leave a file that was there as it was, whatever size the table claims.
  // Data that are there empty it, a size of 0 too: the archive says so.
  const std::uint64_t left = data_position < call.length ? call.length - data_position : 0;
  if (entry.size > left) return report_failure(message::kReadFailure);
  if (!out.empty()) return report_failure(message::kWriteFailure);
  if (!copy_entry_data(call.archive, out, entry.size, call.piece)) return false;

  if (!out.close()) return report_failure(message::kWriteFailure);
  return true;
}

}  // namespace

bool extract_earc_archive(const std::string& path) {
  // Only a file on disk is read (see decode_gz_file).
  platform::File archive_file = platform::File::open_input(path);
  if (!archive_file.is_open() || archive_file.kind() != platform::FileKind::regular) {
    return report_failure(message::kOpenFailure);
  }
  platform::FileInputStream archive(archive_file, kArchiveBufferSize);

  // Made before anything is read, so every later failure leaves it behind. A
  // folder that exists is used as it is; one that cannot be made, or that the
  // archive's name does not give, shows when the first entry's file cannot be
  // created.
  const std::string folder = archive_folder_of(path);
  if (!folder.empty()) platform::create_directory(folder);

  // Measured from the start: the table and every entry's data are checked
  // against it.
  const std::optional<std::uint64_t> length = bytes_left(archive);
  EarcHeader header;
  if (!read_earc_header(archive, header)) return false;
  if (header.entry_count == 0) return true;
  if (!length) return report_failure(message::kSeekFailure);
  // The whole table is read first: a table cut short writes no entry file.
  std::vector<EarcEntry> entries;
  if (!read_earc_table(archive, header.entry_count, *length, entries)) return false;

  Extraction call{archive_file.identity(), archive, *length, folder, ByteBuffer()};
  std::uint64_t data_position = EarcHeader::kSize + header.data_offset;
  for (const EarcEntry& entry : entries) {
    if (!extract_entry(call, entry, data_position)) return false;
    data_position += entry.size;
  }
  return true;
}
