/* The yardstick for many small entries: a plain unpacker loop. Each archive
 * is read whole; then CreateDirectoryW makes the folder beside it, and
 * CreateFileW and WriteFile write each entry, as the tool does.
 *
 *   unpack_loop.exe ARCHIVE... */

#include "anchor.h"

#include <stdint.h>
#include <string.h>

static uint32_t be32(const unsigned char* bytes) {
  return (uint32_t)bytes[0] << 24 | (uint32_t)bytes[1] << 16 | (uint32_t)bytes[2] << 8 | bytes[3];
}

/* The caller must free the returned buffer. */
static unsigned char* whole_file(const wchar_t* path, uint64_t* size) {
  HANDLE in = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, NULL);
  LARGE_INTEGER length;
  if (in == INVALID_HANDLE_VALUE || !GetFileSizeEx(in, &length)) fail("cannot open", path);
  *size = (uint64_t)length.QuadPart;
  /* The extra byte keeps the request above zero: malloc(0) may return NULL, and an empty file
     would look like a lack of memory. */
  unsigned char* bytes = malloc(*size + 1);
  if (bytes == NULL) fail("out of memory", path);
  for (uint64_t at = 0; at < *size;) {
    DWORD got = 0;
    /* ReadFile counts in 32 bits, so a large file is read in pieces of at most 1 GiB. */
    const DWORD want = *size - at > (1u << 30) ? (1u << 30) : (DWORD)(*size - at);
    if (!ReadFile(in, bytes + at, want, &got, NULL) || got == 0) fail("cannot read", path);
    at += got;
  }
  CloseHandle(in);
  return bytes;
}

static void unpack(const wchar_t* archive) {
  uint64_t size = 0;
  unsigned char* bytes = whole_file(archive, &size);
  if (size < 28 || be32(bytes) != 0x45415243u) fail("no EARC archive", archive);
  /* The field at byte 16 counts from the end of the 28-byte header: with two rows of 56 bytes it
     holds 112, and the data start at 140. */
  const uint64_t data = (uint64_t)be32(bytes + 16) + 28;
  const uint32_t count = be32(bytes + 20);
  if (28 + 56 * (uint64_t)count > size) fail("table past the end", archive);

  wchar_t* folder = joined(archive, L"");
  wchar_t* dot = wcsrchr(folder, L'.');
  /* Cuts only at a dot in the last path component, so a dotted parent folder stays whole. */
  if (dot != NULL && wcschr(dot, L'\\') == NULL) *dot = L'\0';
  CreateDirectoryW(folder, NULL);

  uint64_t at = data;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* row = bytes + 28 + 56 * (uint64_t)i;
    const uint32_t length = be32(row + 4);
    /* A name may fill all 48 bytes without a NUL, so one more place is kept for the terminator. */
    wchar_t name[49];
    int n = 0;
    for (; n < 48 && row[8 + n] != 0; ++n) name[n] = row[8 + n];
    name[n] = L'\0';
    /* Testing length first keeps size - length from wrapping. With size 200, at 190 and length 20,
       190 > 180 ends the program. */
    if (length > size || at > size - length) fail("entry past the end", archive);
    wchar_t* path = joined(folder, name);
    HANDLE out =
        CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (out == INVALID_HANDLE_VALUE) fail("cannot create", path);
    DWORD put = 0;
    if (length > 0 && (!WriteFile(out, bytes + at, length, &put, NULL) || put != length)) {
      fail("cannot write", path);
    }
    CloseHandle(out);
    free(path);
    at += length;
  }
  free(folder);
  free(bytes);
}

int wmain(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) unpack(argv[i]);
  return 0;
}
