#!/bin/sh
# Fails unless the lines a failure prints, the reference's table of them and
# the README's Troubleshooting agree. It reads the HEADERS of the tool's
# texts (src/common/stdout_lines.h, src/common/messages.h) whole, each text
# in the section it stands in (an inline namespace): failure_lines holds
# the lines of a failure; run_lines, reasons and pieces hold the run's
# ordinary lines, the reasons that docs/reference.md tells in its cause
# tables and the pieces that other lines are made of.
# - every text of a failure_lines section is a row of REFERENCE's table
#   under "## Lines of a failure", and every text stands in a section; a
#   Plural is a row in its form for many, where its count is a field;
# - every row of that table is a text of the HEADERS, each field ({}) spelt as
#   a word in capitals (PATH, N, ...) or as a text of theirs that has no field
#   ("run the tool with sudo");
# - README's "## Troubleshooting" section quotes every row's line, as a
#   search of the rendered page sees it (line breaks as blanks).
#   check-troubleshooting.sh REFERENCE README HEADERS...
set -eu
reference=$1 readme=$2
shift 2

LC_ALL=C awk -v reference="$reference" -v readme="$readme" '
  function fail(why) { print why; failed = 1 }

  # The string literals of one source line, joined, their escapes undone,
  # with a \001 for each comma between them (the forms of a Plural); "rest"
  # keeps what lies outside them.
  function literals(line,   text, c, i, inside) {
    text = ""; rest = ""; inside = 0
    for (i = 1; i <= length(line); i++) {
      c = substr(line, i, 1)
      if (!inside) {
        if (c == "\"") inside = 1; else rest = rest c
        if (c == ",") text = text "\001"
        continue
      }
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

  # Reads one header: each text, its template and its section.
  function read_texts(header,   line, name, here) {
    here = texts
    while ((getline line < header) > 0) {
      if (match(line, /^inline namespace [a-z_]+ \{/)) {
        section = substr(line, 18, RLENGTH - 19); continue
      }
      if (line == "}  // namespace " section) { section = ""; continue }
      if (match(line, /constexpr (std::string_view|Plural) k[A-Za-z0-9_]+ =/)) {
        name = substr(line, RSTART, RLENGTH - 2); sub(/.* /, "", name)
        order[++texts] = name; template[name] = ""; section_of[name] = section
        line = substr(line, RSTART + RLENGTH)
        if (!(section in kinds)) fail(header ": " name " stands in no section of texts")
      } else if (name == "") continue
      template[name] = template[name] literals(line)
      if (index(rest, ";")) { sub(/.*\001/, "", template[name]); name = "" }
    }
    close(header)
    if (texts == here) fail(header ": no text found")
  }

  BEGIN {
    kinds["failure_lines"] = kinds["run_lines"] = kinds["reasons"] = kinds["pieces"] = 1
    if (ARGC < 2) fail("no header of texts named")
    for (i = 1; i < ARGC; i++) { section = ""; read_texts(ARGV[i]); headers = headers " " ARGV[i] }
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
      if (section_of[name] != "failure_lines") continue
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
    print row_count " lines of a failure: each a text of" headers ","
    print "each quoted in the Troubleshooting of " readme
  }' "$@"
