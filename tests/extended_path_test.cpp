// The extended-length form of the paths the Windows build hands the system,
// and the form the tool shows them in; both are text, and run on both
// builds.

#include "text/extended_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormCase {
  std::string path;
  std::string extended;
};

const FormCase kForms[] = {
    // A drive's path.
    {"C:\\Games\\x.GZ", "\\\\?\\C:\\Games\\x.GZ"},
    {"z:\\", "\\\\?\\z:\\"},
    {"C:/Games/sub/x.GZ", "\\\\?\\C:\\Games\\sub\\x.GZ"},
    // Steps that the ordinary form would change are kept as they are.
    {"C:\\data.\\NUL.GZ", "\\\\?\\C:\\data.\\NUL.GZ"},
    // A share's path.
    {"\\\\server\\share\\x.GZ", "\\\\?\\UNC\\server\\share\\x.GZ"},
    {"//server/share/x.GZ", "\\\\?\\UNC\\server\\share\\x.GZ"},
    // In the form already.
    {"\\\\?\\C:\\Games\\x.GZ", "\\\\?\\C:\\Games\\x.GZ"},
    {"\\\\?\\UNC\\server\\share\\x", "\\\\?\\UNC\\server\\share\\x"},
    // Paths that have no such form are given as they are.
    {"\\\\.\\pipe\\x", "\\\\.\\pipe\\x"},
    {"relative\\x.GZ", "relative\\x.GZ"},
    {"C:relative", "C:relative"},
    {"\\rooted", "\\rooted"},
    {"", ""},
};

TEST(ExtendedPath, EachKindOfPathGetsItsForm) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(extended_length_form(c.path), c.extended);
  }
}

// The path as shown, from the path as the system may give it (the
// executable's own path, started by its extended form).
TEST(ExtendedPath, ThePrefixComesOffForShowing) {
  const FormCase shown[] = {
      {"C:\\Games\\x.GZ", "\\\\?\\C:\\Games\\x.GZ"},
      {"\\\\server\\share\\x", "\\\\?\\UNC\\server\\share\\x"},
      {"C:\\Games\\x.GZ", "C:\\Games\\x.GZ"},
      {"\\\\server\\share\\x", "\\\\server\\share\\x"},
      {"\\\\.\\pipe\\x", "\\\\.\\pipe\\x"},
      {"relative", "relative"},
  };
  for (const FormCase& c : shown) {
    SCOPED_TRACE(c.extended);
    EXPECT_EQ(without_extended_prefix(c.extended), c.path);
  }
}

}  // namespace
