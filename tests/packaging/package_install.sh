#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts the program and every data
# file of a desktop program in place, and each passes its ecosystem's
# checker: desktop-file-validate, appstreamcli, man --warnings, and the
# icons have the sizes their theme folders name.
#   package_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

icons=share/icons/hicolor
sizes=(16 24 32 48 64 128 256)
expected=(bin/quillow bin/quillow-export
  share/applications/org.example.Quillow.desktop
  share/metainfo/org.example.Quillow.metainfo.xml
  share/mime/packages/org.example.Quillow.xml
  $icons/scalable/apps/org.example.Quillow.svg
  share/man/man1/quillow.1 share/man/man1/quillow-export.1
  share/doc/quillow/LICENSE share/doc/quillow/copyright share/doc/quillow/changelog.gz)
for s in "${sizes[@]}"; do expected+=("$icons/${s}x$s/apps/org.example.Quillow.png"); done
# One message catalogue for each translation in po/.
po_dir=$(dirname "$0")/../../po
for po in "$po_dir"/*.po; do expected+=("share/locale/$(basename "$po" .po)/LC_MESSAGES/quillow.mo"); done
# Exactly these files: no test, benchmark or tool program is installed.
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) ||
  fail "installed files differ from the list above (< missing, > unexpected)"
for program in quillow quillow-export; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
pass "installed: ${#expected[@]} files, bin/quillow and bin/quillow-export executable"

# Each catalogue holds exactly its po file's translations.
catalogue_text() { msgcat --no-location --sort-output --no-wrap "$1" | sed '/^#/d'; }
for po in "$po_dir"/*.po; do
  language=$(basename "$po" .po)
  diff <(msgunfmt "$prefix/share/locale/$language/LC_MESSAGES/quillow.mo" | catalogue_text -) \
       <(catalogue_text "$po") >/dev/null ||
    fail "the installed $language catalogue differs from po/$language.po"
done
pass "message catalogues: $(cd "$po_dir" && ls -- *.po | paste -sd' ')"

desktop=$prefix/share/applications/org.example.Quillow.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
for line in "Name=Quillow" "Exec=quillow %f" "StartupWMClass=quillow" "Icon=org.example.Quillow" \
            "Categories=Science;Math;Biology;" "Terminal=false" \
            "MimeType=application/x-quillow;"; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -qE '^Comment=.+' "$desktop" || fail "desktop entry has no Comment"
# One menu place, told alike by the desktop entry (the menu), the AppStream
# data (software centres) and the README.
metainfo=$prefix/share/metainfo/org.example.Quillow.metainfo.xml
desktop_categories=$(sed -n 's/^Categories=//p' "$desktop" | tr ';' '\n' | sed '/^$/d')
appstream_categories=$(sed -n 's|.*<category>\(.*\)</category>.*|\1|p' "$metainfo")
[ "$desktop_categories" = "$appstream_categories" ] ||
  fail "the desktop entry's categories ($(paste -sd' ' <<<"$desktop_categories")) differ from AppStream's ($(paste -sd' ' <<<"$appstream_categories"))"
main_category=$(head -n1 <<<"$desktop_categories")
grep -qF "(under $main_category)" "$(dirname "$0")/../../README.md" ||
  fail "the README does not say the menu entry is under $main_category"
pass "desktop entry valid"

# The scene type: the database built from it knows .quillow files.
mime=$(mktemp -d)
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/org.example.Quillow.xml" "$mime/packages/"
update-mime-database "$mime" || fail "update-mime-database rejects the scene type"
grep -q '\*\.quillow' "$mime/globs2" || fail "the mime database has no *.quillow glob"
grep -q 'application/x-quillow' "$mime/globs2" || fail "the mime database has no application/x-quillow"
rm -rf "$mime"
pass "scene file type application/x-quillow defined"

appstreamcli validate --no-net "$prefix/share/metainfo/org.example.Quillow.metainfo.xml" ||
  fail "appstreamcli rejects the metainfo"
pass "AppStream metadata valid"

# manual_page NAME SECTION...: formats without warnings and has those sections.
manual_page() {
  local page=$prefix/share/man/man1/$1.1 warnings text section
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings on $1.1: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  for section in "${@:2}"; do
    grep -qx "$section" <<<"$text" || fail "manual page $1.1 has no $section section"
  done
}
manual_page quillow NAME SYNOPSIS DESCRIPTION MOUSE "CONTROL PALETTE" FILES "SCENE FILES" \
  "EXIT STATUS"
manual_page quillow-export NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"
pass "manual pages format without warnings and have their sections"

for s in "${sizes[@]}"; do
  got=$(identify -format '%w %h %[channels]' "$prefix/$icons/${s}x$s/apps/org.example.Quillow.png")
  [[ "$got" == "$s $s srgba"* ]] || fail "${s}x$s icon is \"$got\", expected $s x $s with alpha"
done
svg=$prefix/$icons/scalable/apps/org.example.Quillow.svg
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg" || fail "the scalable icon is no SVG"
pass "icons: ${sizes[*]} pixels with alpha, and the SVG"

zcat "$prefix/share/doc/quillow/changelog.gz" | dpkg-parsechangelog -l - -S Version >/dev/null ||
  fail "changelog.gz is no Debian changelog"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$prefix/share/doc/quillow/copyright" || fail "copyright is not in Debian's format"
pass "Debian changelog and copyright"
