#!/usr/bin/env bash
# CPack makes the Debian package from the built tree: its control fields,
# the dependencies dpkg-shlibdeps found, exactly the expected files, and no
# lintian errors. Leaves the package in OUT_DIR for package_run.sh.
#   package_deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack failed"; }
rm -rf "$out/_CPack_Packages"
deb=$out/quillow_1.0.0_amd64.deb
[ -f "$deb" ] || fail "no $deb (made: $(ls "$out"))"
pass "cpack made $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quillow ] || fail "Package is $(field Package)"
[ "$(field Version)" = 1.0.0 ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = science ] || fail "Section is $(field Section)"
[ "$(field Maintainer)" = "The Quillow developers <quillow@example.org>" ] ||
  fail "Maintainer is $(field Maintainer)"
[ "$(dpkg-deb --field "$deb" Description | wc -l)" -ge 3 ] || fail "no long description"
pass "control fields"

# Quillow has no web site yet: no web address is made up for one, neither in
# the package's Homepage, nor in the metainfo, nor in the program (its About
# window).
packaged() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "$1"; }
[ -z "$(field Homepage 2>/dev/null)" ] || fail "Homepage is $(field Homepage)"
! packaged ./usr/share/metainfo/org.example.Quillow.metainfo.xml | grep -q 'https\?://' ||
  fail "the metainfo names a web address"
# (grep reads all of it: an early exit would break the pipe under pipefail)
! packaged ./usr/bin/quillow | strings -n 8 | grep 'https\?://[a-z]*\.example\.' >/dev/null ||
  fail "the program shows a placeholder web address"
pass "no made-up web address"

# The libraries the program links, as dpkg-shlibdeps names their packages.
depends=$(field Depends)
for lib in libc6 libstdc++6 libx11-6 libwayland-client0 libxkbcommon0 libpango-1.0-0 \
  "libglu1-mesa | libglu1" libpng16-16 libegl1 \
  libcairo2 fonts-dejavu-core; do
  grep -qE "(^|, )$(sed 's/[|+.]/\\&/g' <<<"$lib")( |,|$)" <<<"$depends" ||
    fail "Depends lacks $lib: $depends"
done
! grep -q libfltk <<<"$depends" || fail "Depends names a shared FLTK: $depends"
pass "Depends: $depends"
packaged ./usr/share/doc/quillow/copyright | grep "FLTK 1\.4\.[0-9]* is linked into them statically" >/dev/null ||
  fail "the copyright file does not say that FLTK is linked statically"
packaged ./usr/share/doc/quillow/copyright | grep "Static linking of applications" >/dev/null ||
  fail "the copyright file lacks FLTK's licence exceptions"
pass "copyright: FLTK linked statically, with its licence"

listing=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
icons=./usr/share/icons/hicolor
expected=(./usr/bin/quillow ./usr/bin/quillow-export
  ./usr/share/applications/org.example.Quillow.desktop
  ./usr/share/metainfo/org.example.Quillow.metainfo.xml
  ./usr/share/mime/packages/org.example.Quillow.xml
  $icons/scalable/apps/org.example.Quillow.svg
  ./usr/share/man/man1/quillow.1.gz ./usr/share/man/man1/quillow-export.1.gz
  ./usr/share/doc/quillow/LICENSE ./usr/share/doc/quillow/copyright
  ./usr/share/doc/quillow/changelog.gz)
for s in 16 24 32 48 64 128 256; do expected+=("$icons/${s}x$s/apps/org.example.Quillow.png"); done
for po in "$(dirname "$0")"/../../po/*.po; do
  expected+=("./usr/share/locale/$(basename "$po" .po)/LC_MESSAGES/quillow.mo")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "$files") ||
  fail "package contents differ from the list above (< missing, > unexpected)"
for program in quillow quillow-export; do
  grep -qE "^-rwxr-xr-x root/root .* \\./usr/bin/$program\$" <<<"$listing" ||
    fail "usr/bin/$program is not an executable owned by root"
done
pass "contents: ${#expected[@]} files"

status=0
lintian --display-info "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$out/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"
! grep -q '^E: ' "$out/lintian.log" || fail "lintian reports errors"
pass "lintian: no errors"
