/* The yardstick for the walk: one FindFirstFileExW pass per folder,
 * breadth-first, on extended-length paths, with the basic information and
 * the large fetch, counting the names that end in .GZ or .ELIXIR.
 *
 *   walk_once.exe ROOT */

#include "anchor.h"

static int ends_in(const wchar_t* name, const wchar_t* extension) {
  const size_t length = wcslen(name);
  const size_t tail = wcslen(extension);
  return length >= tail && _wcsicmp(name + length - tail, extension) == 0;
}

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: walk_once.exe ROOT\n");
    return 2;
  }
  size_t room = 1024, count = 0, matches = 0;
  wchar_t** queue = malloc(room * sizeof *queue);
  if (queue == NULL) fail("out of memory", argv[1]);
  queue[count++] = joined(argv[1], L"");
  for (size_t i = 0; i < count; ++i) {
    wchar_t* pattern = joined(queue[i], L"*");
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW(pattern, FindExInfoBasic, &entry, FindExSearchNameMatch, NULL,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) fail("cannot list", queue[i]);
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        matches += ends_in(entry.cFileName, L".GZ") || ends_in(entry.cFileName, L".ELIXIR");
        continue;
      }
      if (wcscmp(entry.cFileName, L".") == 0 || wcscmp(entry.cFileName, L"..") == 0) continue;
      if (count == room) {
        room *= 2;
        queue = realloc(queue, room * sizeof *queue);
        if (queue == NULL) fail("out of memory", argv[1]);
      }
      queue[count++] = joined(queue[i], entry.cFileName);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    free(pattern);
  }
  printf("%zu folders, %zu matches\n", count, matches);
  return 0;
}
