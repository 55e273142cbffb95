#!/bin/sh
# Fails unless CHANGELOG is in the Keep a Changelog form and its newest
# version is VERSION, the version the build was configured with:
# - a "# Changelog" title, then an optional "## [Unreleased]" section, then
#   "## [X.Y.Z] - YYYY-MM-DD" sections, newest first, versions and dates
#   descending;
# - within a section only the kinds of change "### Added", "Changed",
#   "Deprecated", "Removed", "Fixed" and "Security", each with a list item;
#   every version has at least one.
#   check-changelog.sh CHANGELOG VERSION
set -eu
changelog=$1 version=$2
LC_ALL=C awk -v version="$version" '
  function fail(why) { print FILENAME ":" FNR ": " why; failed = 1 }
  function close_kind() { if (kind != "" && !items) fail("\"### " kind "\" lists nothing") }
  function close_release() {
    close_kind()
    if (release != "" && release != "Unreleased" && !kinds) fail("[" release "] records no change")
  }
  # key(X.Y.Z): a number that orders versions.
  function key(v, part) { split(v, part, "."); return (part[1] * 100000 + part[2]) * 100000 + part[3] }
  NR == 1 { if ($0 != "# Changelog") fail("the first line is not \"# Changelog\""); next }
  /^## / {
    close_release()
    kind = ""; kinds = 0
    if ($0 == "## [Unreleased]") {
      if (releases || release == "Unreleased") fail("[Unreleased] is not the first section")
      release = "Unreleased"; next
    }
    if ($0 !~ /^## \[[0-9]+\.[0-9]+\.[0-9]+\] - [0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]$/) {
      fail("not a heading \"## [X.Y.Z] - YYYY-MM-DD\": " $0); next
    }
    release = substr($2, 2, length($2) - 2); date = $4
    if (releases == 0) newest = release
    else if (key(release) >= key(previous)) fail("[" release "] follows [" previous "]")
    else if (date > previous_date) fail("[" release "] is dated after [" previous "]")
    previous = release; previous_date = date; releases++
    next
  }
  /^### / {
    close_kind()
    kind = substr($0, 5)
    if (kind !~ /^(Added|Changed|Deprecated|Removed|Fixed|Security)$/) fail("no kind of change: " $0)
    if (release == "") fail("\"" $0 "\" before the first version")
    kinds++; items = 0
    next
  }
  /^- / { if (kind != "") items++ }
  END {
    close_release()
    if (!releases) fail("no version")
    else if (newest != version) fail("the newest version is " newest ", the build'"'"'s is " version)
    if (failed) exit 1
    print FILENAME ": Keep a Changelog form, newest version " newest ", the build'"'"'s"
  }' "$changelog"
