#!/bin/sh
# Fails unless the lines a failure prints, the reference's table of them and
# the README's Troubleshooting agree:
# - every text of MESSAGES (src/common/messages.h) is a row of REFERENCE's
#   table under "## Lines of a failure", unless this script names it below as
#   no line of a failure of its own;
# - every row of that table is a text of MESSAGES, each field ({}) spelt as a
#   word in capitals (PATH, N, ...) or as a text of MESSAGES that has no field
#   ("run the tool with sudo");
# - README's "## Troubleshooting" section quotes every row's line, as a
#   search of the rendered page sees it (line breaks as blanks).
#   check-troubleshooting.sh MESSAGES REFERENCE README
set -eu
messages=$1 reference=$2 readme=$3

# The texts that are no line of a failure of their own: a run's ordinary
# lines, the pieces that other lines are made of, and the reasons that
# docs/reference.md tells in its cause tables. A new text is a line of a
# failure until it is named here.
not_failure_lines='
  kStageOneHeading kStageTwoHeading kDescription kProgress
  kDone kTook kTookUnderATenth kFileDecoded kFilesDecoded kArchiveUnpacked kArchivesUnpacked
  kThen kHandledOfOne kOneHandledOf kHandledOf kAnd kIn kMore kKindsApart kWithReason
  kChunkPassedOver kChunksPassedOver kChunkCutShort kChunksCutShort
  kChunkWithSecondStream kChunksWithSecondStream kEntryReplaced kEntriesReplaced
  kFolderNotSearched kFoldersNotSearched
  kRunAsAdministrator kRunWithSudo
  kIsPipe kIsDevice kIsFolder kIsNoFile kIsTheInput kIsAnotherInput
  kNameClimbsOut kNameIsDevice kNameIsReserved kNameNamesNothing
  kNotEnoughMemory kUnnamedError kWindowsError kWindowsErrorNumber
  kChunkPastEndOneLeft kChunkOfOneBytePastEnd kChunkNeedsMemory kAsksForDictionary
  kHeaderCut kHeaderCutAtOneByte kLengthUnknown kRowCut kTablePastEnd kTableOfOneRowPastEnd
  kEntry kEntryNeedsMemory kEntryPastEnd kEntryOutOfReach kEntryName
  kHeldOf kByteAmount kMeterWithTimeLeft kMeterWithRate kMeterWritten kMeterPercent
  kSecondsLeft kMinutesLeft kHoursLeft kPressAnyKey'

LC_ALL=C awk -v not_failure_lines="$not_failure_lines" \
    -v messages="$messages" -v reference="$reference" -v readme="$readme" '
  function fail(why) { print why; failed = 1 }

  # The string literals of one source line, joined, their escapes undone;
  # "rest" keeps what lies outside them.
  function literals(line,   text, c, i, inside) {
    text = ""; rest = ""; inside = 0
    for (i = 1; i <= length(line); i++) {
      c = substr(line, i, 1)
      if (!inside) { if (c == "\"") inside = 1; else rest = rest c; continue }
      if (c == "\\") { i++; text = text substr(line, i, 1); continue }
      if (c == "\"") { inside = 0; continue }
      text = text c
    }
    return text
  }

  function escaped(text,   out, c, i) {
    out = ""
    for (i = 1; i <= length(text); i++) {
      c = substr(text, i, 1)
      out = out (index("\\^$.[]|()*+?{}/", c) ? "\\" : "") c
    }
    return out
  }

  # An anchored pattern for a template: its text literally, each field a
  # word in capitals or one of the texts without a field.
  function pattern(template,   out, at) {
    out = "^"
    while ((at = index(template, "{")) > 0) {
      out = out escaped(substr(template, 1, at - 1)) "([A-Z]+" fixed_texts ")"
      template = substr(template, at)
      template = substr(template, index(template, "}") + 1)
    }
    return out escaped(template) "$"
  }

  function squeezed(text) {
    gsub(/[ \t]+/, " ", text); sub(/^ /, "", text); sub(/ $/, "", text)
    return text
  }

  BEGIN {
    count = split(not_failure_lines, names, /[ \n]+/)
    for (i = 1; i <= count; i++) if (names[i] != "") exempt[names[i]] = 1

    while ((getline line < messages) > 0) {
      if (match(line, /constexpr std::string_view k[A-Za-z0-9_]+ =/)) {
        name = substr(line, RSTART + 27, RLENGTH - 29)
        order[++texts] = name; template[name] = ""
        line = substr(line, RSTART + RLENGTH)
      } else if (name == "") continue
      template[name] = template[name] literals(line)
      if (index(rest, ";")) name = ""
    }
    if (!texts) fail(messages ": no text found")
    for (name in exempt) if (!(name in template)) fail("no text " name " in " messages)
    for (i = 1; i <= texts; i++) {
      if (!index(template[order[i]], "{")) fixed_texts = fixed_texts "|" escaped(template[order[i]])
    }

    while ((getline line < reference) > 0) {
      if (line ~ /^## /) { in_table = (line == "## Lines of a failure"); continue }
      if (!in_table || line !~ /^\| /) continue
      split(line, cell, "|")
      if (cell[3] !~ /`/) continue
      row = cell[3]; sub(/^[^`]*`/, "", row); sub(/`[^`]*$/, "", row)
      rows[++row_count] = row
    }
    if (!row_count) fail(reference ": no table under \"## Lines of a failure\"")

    for (i = 1; i <= texts; i++) {
      name = order[i]
      if (name in exempt) continue
      found = 0
      for (r = 1; r <= row_count && !found; r++) found = rows[r] ~ pattern(template[name])
      if (!found) fail(reference ": no row for " name ": \"" template[name] "\"")
    }
    for (r = 1; r <= row_count; r++) {
      found = 0
      for (i = 1; i <= texts && !found; i++) found = rows[r] ~ pattern(template[order[i]])
      if (!found) fail(reference ": the tool prints no \"" rows[r] "\"")
    }

    page = ""
    while ((getline line < readme) > 0) {
      if (line ~ /^## /) { in_section = (line == "## Troubleshooting"); continue }
      if (in_section) page = page " " line
    }
    page = squeezed(page)
    if (page == "") fail(readme ": no \"## Troubleshooting\" section")
    for (r = 1; r <= row_count; r++) {
      quote = squeezed(rows[r])
      if (!index(page, quote)) fail(readme ": Troubleshooting never quotes \"" quote "\"")
    }

    if (failed) exit 1
    print row_count " lines of a failure: each a text of " messages ","
    print "each quoted in the Troubleshooting of " readme
  }'
