/* The yardstick for stage 1: about as fast as zlib can decode a chunked zlib
 * file. The file is mapped whole, one inflater is reused for every chunk
 * through inflateReset, and the output leaves in full 256 KiB blocks.
 *
 *   reference_decoder FILE...
 *
 * Each FILE is decoded into the file beside it named without its last
 * extension, as the tool does. No checks beyond what the benchmark needs: any
 * fault ends the program with a message and status 1. The same source builds
 * for Windows, where the file is mapped and written through the system's own
 * calls. */

#include <zlib.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

enum { kBlock = 256 * 1024 };

static unsigned char block[kBlock];

static void fail(const char* what, const char* path) {
  fprintf(stderr, "reference_decoder: %s: %s\n", what, path);
  exit(1);
}

#ifdef _WIN32
typedef HANDLE Output;

static void write_all(Output out, const unsigned char* bytes, size_t size, const char* path) {
  while (size > 0) {
    DWORD written = 0;
    const DWORD piece = size > (1u << 30) ? (1u << 30) : (DWORD)size;
    if (!WriteFile(out, bytes, piece, &written, NULL) || written == 0) fail("write failed", path);
    bytes += written;
    size -= written;
  }
}

static const unsigned char* map_file(const char* path, size_t* size) {
  const HANDLE in = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, NULL);
  LARGE_INTEGER length;
  if (in == INVALID_HANDLE_VALUE || !GetFileSizeEx(in, &length)) fail("cannot open", path);
  *size = (size_t)length.QuadPart;
  const unsigned char* map = NULL;
  if (*size > 0) {
    const HANDLE mapping = CreateFileMappingA(in, NULL, PAGE_READONLY, 0, 0, NULL);
    if (mapping == NULL) fail("cannot map", path);
    map = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (map == NULL) fail("cannot map", path);
    CloseHandle(mapping);
  }
  CloseHandle(in);
  return map;
}

static void unmap_file(const unsigned char* map, size_t size) {
  if (size > 0) UnmapViewOfFile(map);
}

static Output create_output(const char* path) {
  const HANDLE out =
      CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (out == INVALID_HANDLE_VALUE) fail("cannot create the output of", path);
  return out;
}

static int close_output(Output out) { return CloseHandle(out) ? 0 : -1; }
#else
typedef int Output;

static void write_all(Output out, const unsigned char* bytes, size_t size, const char* path) {
  while (size > 0) {
    const ssize_t written = write(out, bytes, size);
    if (written <= 0) fail("write failed", path);
    bytes += written;
    size -= (size_t)written;
  }
}

static const unsigned char* map_file(const char* path, size_t* size) {
  const int in = open(path, O_RDONLY);
  struct stat info;
  if (in < 0 || fstat(in, &info) != 0) fail("cannot open", path);
  *size = (size_t)info.st_size;
  const unsigned char* map = NULL;
  if (*size > 0) {
    map = mmap(NULL, *size, PROT_READ, MAP_PRIVATE, in, 0);
    if (map == MAP_FAILED) fail("cannot map", path);
    madvise((void*)map, *size, MADV_SEQUENTIAL);
  }
  close(in);
  return map;
}

static void unmap_file(const unsigned char* map, size_t size) {
  if (size > 0) munmap((void*)map, size);
}

static Output create_output(const char* path) {
  const int out = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out < 0) fail("cannot create the output of", path);
  return out;
}

static int close_output(Output out) { return close(out); }
#endif

/* Inflates one chunk, appending to the block and writing it out each time it
 * fills. */
static void inflate_chunk(z_stream* stream, const unsigned char* data, uint32_t length, Output out,
                          const char* path) {
  if (inflateReset(stream) != Z_OK) fail("inflateReset failed", path);
  stream->next_in = (unsigned char*)data;
  stream->avail_in = length;
  for (;;) {
    const int result = inflate(stream, Z_NO_FLUSH);
    if (stream->avail_out == 0) {
      write_all(out, block, kBlock, path);
      stream->next_out = block;
      stream->avail_out = kBlock;
    }
    if (result == Z_STREAM_END) return;
    if (result != Z_OK && result != Z_BUF_ERROR) fail("bad chunk", path);
    if (result == Z_BUF_ERROR && stream->avail_in == 0) return;
  }
}

static void decode_file(z_stream* stream, const char* path) {
  size_t size = 0;
  const unsigned char* map = map_file(path, &size);

  char* output_path = strdup(path);
  char* dot = strrchr(output_path, '.');
  if (dot != NULL && strchr(dot, '/') == NULL && strchr(dot, '\\') == NULL) *dot = '\0';
  const Output out = create_output(output_path);

  stream->next_out = block;
  stream->avail_out = kBlock;
  for (size_t at = 0; size - at >= 4;) {
    const uint32_t length = (uint32_t)map[at] << 24 | (uint32_t)map[at + 1] << 16 |
                            (uint32_t)map[at + 2] << 8 | map[at + 3];
    at += 4;
    if (length > size - at) fail("chunk runs past the end", path);
    inflate_chunk(stream, map + at, length, out, path);
    at += length;
  }
  write_all(out, block, kBlock - stream->avail_out, path);

  if (close_output(out) != 0) fail("cannot close the output of", path);
  unmap_file(map, size);
  free(output_path);
}

int main(int argc, char** argv) {
  z_stream stream;
  memset(&stream, 0, sizeof stream);
  if (inflateInit(&stream) != Z_OK) fail("inflateInit failed", "");
  for (int i = 1; i < argc; ++i) decode_file(&stream, argv[i]);
  inflateEnd(&stream);
  return 0;
}
