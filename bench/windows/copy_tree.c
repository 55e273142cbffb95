/* The yardstick for large entries: copies a folder tree of files with
 * CreateDirectoryW, then ReadFile and WriteFile in 256 KiB pieces.
 *
 *   copy_tree.exe FROM TO */

#include "anchor.h"

enum { kPiece = 256 * 1024 };

/* One buffer serves the whole run: copy_file finishes with it before returning, and the recursion
   in copy_tree never happens in the middle of a copy. */
static char piece[kPiece];

static void copy_file(const wchar_t* from, const wchar_t* to) {
  HANDLE in = CreateFileW(from, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, NULL);
  if (in == INVALID_HANDLE_VALUE) fail("cannot open", from);
  HANDLE out = CreateFileW(to, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (out == INVALID_HANDLE_VALUE) fail("cannot create", to);
  DWORD got = 0;
  while (ReadFile(in, piece, kPiece, &got, NULL) && got > 0) {
    DWORD put = 0;
    if (!WriteFile(out, piece, got, &put, NULL) || put != got) fail("cannot write", to);
  }
  CloseHandle(out);
  CloseHandle(in);
}

static void copy_tree(const wchar_t* from, const wchar_t* to) {
  /* CreateDirectoryW fails on a folder that exists, so the target must be new and its parent must
     be there already. Creating it first gives the files and subfolders below a place to go. */
  if (!CreateDirectoryW(to, NULL)) fail("cannot create the folder", to);
  wchar_t* pattern = joined(from, L"*");
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileExW(pattern, FindExInfoBasic, &entry, FindExSearchNameMatch, NULL,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) fail("cannot list", from);
  do {
    /* Following these two names would recurse without end. In a do-while loop, continue still
       evaluates the condition, so the search moves on to the next entry. */
    if (wcscmp(entry.cFileName, L".") == 0 || wcscmp(entry.cFileName, L"..") == 0) continue;
    wchar_t* source = joined(from, entry.cFileName);
    wchar_t* target = joined(to, entry.cFileName);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      copy_tree(source, target);
    } else {
      copy_file(source, target);
    }
    free(source);
    free(target);
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  free(pattern);
}

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: copy_tree.exe FROM TO\n");
    return 2;
  }
  /* Joining with an empty name only adds the extended-length prefix. Windows does not normalise
     such paths, so both arguments have to be absolute and use backslashes. */
  wchar_t* from = joined(argv[1], L"");
  wchar_t* to = joined(argv[2], L"");
  copy_tree(from, to);
  return 0;
}
