/* What the Windows anchors share: wide paths in the extended-length form,
 * and one way to fail. Each anchor does only what the benchmark needs. */
#pragma once

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

static void fail(const char* what, const wchar_t* path) {
  fprintf(stderr, "%s: %ls (error %lu)\n", what, path, GetLastError());
  exit(1);
}

/* `path` (an absolute path, such as the benchmark's Z:\ ones) joined with
 * `name`, as a new extended-length path. */
static wchar_t* joined(const wchar_t* path, const wchar_t* name) {
  const int prefixed = wcsncmp(path, L"\\\\?\\", 4) == 0;
  const size_t size = wcslen(path) + wcslen(name) + 8;
  wchar_t* result = malloc(size * sizeof *result);
  if (result == NULL) fail("out of memory", path);
  swprintf(result, size, L"%ls%ls%ls%ls", prefixed ? L"" : L"\\\\?\\", path,
           *name == L'\0' || path[wcslen(path) - 1] == L'\\' ? L"" : L"\\", name);
  return result;
}
