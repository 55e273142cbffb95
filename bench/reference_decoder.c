/* The yardstick for stage 1: about as fast as zlib can decode a chunked zlib
 * file. The file is mapped whole, one inflater is reused for every chunk
 * through inflateReset, and the output leaves in full 256 KiB blocks.
 *
 *   reference_decoder FILE...
 *
 * Each FILE is decoded into the file beside it named without its last
 * extension, as the tool does. No checks beyond what the benchmark needs: any
 * fault ends the program with a message and status 1. */

#include <zlib.h>

#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kBlock = 256 * 1024 };

static unsigned char block[kBlock];

static void fail(const char* what, const char* path) {
  fprintf(stderr, "reference_decoder: %s: %s\n", what, path);
  exit(1);
}

static void write_all(int out, const unsigned char* bytes, size_t size, const char* path) {
  while (size > 0) {
    const ssize_t written = write(out, bytes, size);
    if (written <= 0) fail("write failed", path);
    bytes += written;
    size -= (size_t)written;
  }
}

/* Inflates one chunk, appending to the block and writing it out each time it
 * fills. */
static void inflate_chunk(z_stream* stream, const unsigned char* data, uint32_t length, int out,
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
  const int in = open(path, O_RDONLY);
  struct stat info;
  if (in < 0 || fstat(in, &info) != 0) fail("cannot open", path);
  const size_t size = (size_t)info.st_size;
  const unsigned char* map = NULL;
  if (size > 0) {
    map = mmap(NULL, size, PROT_READ, MAP_PRIVATE, in, 0);
    if (map == MAP_FAILED) fail("cannot map", path);
    madvise((void*)map, size, MADV_SEQUENTIAL);
  }

  char* output_path = strdup(path);
  char* dot = strrchr(output_path, '.');
  if (dot != NULL && strchr(dot, '/') == NULL) *dot = '\0';
  const int out = open(output_path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (out < 0) fail("cannot create the output of", path);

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

  if (close(out) != 0) fail("cannot close the output of", path);
  if (size > 0) munmap((void*)map, size);
  close(in);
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
