#!/usr/bin/env bash
# What `cmake --install` puts on a workstation: every file the menu entry needs, no test program,
# and a launcher that hands the database and the server of the settings file to the program. The
# menu entry runs a launcher that is there, and the launcher a program and a settings file that
# are there, wherever the files went: the configured prefix, another prefix given at install time,
# and the Debian package made by cpack from this same build.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
sysconf=$([ "$prefix" = /usr ] && echo /etc || echo "$prefix/etc")
inst=$root$prefix

for f in bin/tabel bin/tabel-launch share/applications/tabel.desktop share/tabel/schema.sql \
         share/icons/hicolor/scalable/apps/tabel.svg; do
  [ -f "$inst/$f" ] || fail "$prefix/$f is not installed"
done
for size in 16 24 32 48 64 128 256; do
  png=$inst/share/icons/hicolor/${size}x${size}/apps/tabel.png
  [ -f "$png" ] || { fail "no ${size}x${size} icon"; continue; }
  # A PNG's width and height stand at bytes 16 to 23 of its header.
  read -r w h < <(od -An -j16 -N8 -tu1 "$png" | awk '{print $3*256+$4, $7*256+$8}')
  [ "$w x $h" = "$size x $size" ] || fail "the ${size}x${size} icon is $w x $h"
done
[ -f "$root$sysconf/tabel.conf" ] || fail "$sysconf/tabel.conf is not installed"
cmp -s "$inst/share/tabel/schema.sql" "$(dirname "$0")/../../db/schema.sql" || fail "schema.sql differs from db/schema.sql"
[ -x "$inst/bin/tabel" ] && [ -x "$inst/bin/tabel-launch" ] || fail "the program or the launcher is not executable"
tests=$(find "$root" -name '*_tests' -o -name '*_bench' -o -name guide_pictures)
[ -z "$tests" ] || fail "test programs installed: $tests"

# The program a menu entry runs: the first word of its Exec line, read as a desktop reads it (the
# value's own escapes, then the quoting of the command line).
entry_command() {
  python3 - "$1" <<'PY'
import re, sys
for line in open(sys.argv[1], encoding="utf-8"):
    if line.startswith("Exec="):
        value = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(m.group(1), m.group(1)),
                       line[5:].rstrip("\n"))
        if value.startswith('"'):   # a quoted word: a backslash takes the next character as it is
            word = re.match(r'"((?:[^"\\]|\\.)*)"', value).group(1)
            print(re.sub(r"\\(.)", r"\1", word))
        else:
            print(value.split()[0])
        break
PY
}

# The settings file or the program a launcher names, as its shell reads the line.
launcher_names() {   # launcher, conf or program
  sh -c "$(grep -E "^$2=" "$1"); printf '%s' \"\$$2\""
}

# The menu entry under ROOT (the folder the files went to when they went through DESTDIR or into a
# package, empty otherwise) for the install prefix PREFIX: shown as "Табель", names the installed
# icon, runs the launcher installed there, which runs the program and reads the settings file
# installed there. Every path the files name is the one they are at on the workstation.
check_entry() {   # where, root, prefix, settings folder
  local where=$1 root=$2 prefix=$3 sysconf=$4 entry=$2$3/share/applications/tabel.desktop command
  [ -f "$entry" ] || { fail "$where: no menu entry at $prefix/share/applications"; return; }
  [ "$(sed -n 's/^Name=//p' "$entry")" = "Табель" ] || fail "$where: the menu entry is not named Табель"
  [ "$(sed -n 's/^Icon=//p' "$entry")" = "tabel" ] || fail "$where: the menu entry's icon is not tabel"
  desktop-file-validate "$entry" || fail "$where: desktop-file-validate refuses the menu entry"
  command=$(entry_command "$entry")
  [ "$command" = "$prefix/bin/tabel-launch" ] || fail "$where: the menu entry runs '$command'"
  [ -f "$root$command" ] && [ -x "$root$command" ] || fail "$where: the menu entry runs '$command', which is not there"
  local launcher=$root$prefix/bin/tabel-launch program conf
  program=$(launcher_names "$launcher" program)
  conf=$(launcher_names "$launcher" conf)
  [ "$program" = "$prefix/bin/tabel" ] && [ -x "$root$program" ] || fail "$where: the launcher runs '$program'"
  [ "$conf" = "$sysconf/tabel.conf" ] && [ -f "$root$conf" ] || fail "$where: the launcher reads '$conf'"
}

check_entry "cmake --install" "$root" "$prefix" "$sysconf"

# The launcher, pointed at a settings file of this test and at a program that prints the
# arguments it was given, one a line, between brackets.
printf '#!/bin/sh\nfor a in "$@"; do echo "[$a]"; done\n' >"$root/program"
chmod +x "$root/program"
sed -e "s|^conf=.*|conf=$root/tabel.conf|" -e "s|^program=.*|program=$root/program|" \
  "$inst/bin/tabel-launch" >"$root/launch"

check() {   # settings file text, expected arguments
  local conf=$1 expected=$2 got
  printf '%b' "$conf" >"$root/tabel.conf"
  got=$(cd "$root" && sh "$root/launch" 2>/dev/null | tr -d '\n')
  [ "$got" = "$expected" ] || fail "settings '$conf' gave '$got', expected '$expected'"
}
check 'vesk_erp dbserver\n' '[vesk_erp][dbserver]'
check '# the server\n\n   zavod  10.0.0.5   # main\nother host\n' '[zavod][10.0.0.5]'
check 'vesk_erp\tdb.example.local\n' '[vesk_erp][db.example.local]'
check 'vesk_erp db1.example.local,db2.example.local\n' '[vesk_erp][db1.example.local,db2.example.local]'
check '# nothing set\n' ''
check 'only_database\n' ''
touch "$root/a" "$root/b"
check '* /var/run/postgresql\n' '[*][/var/run/postgresql]'
rm -f "$root/tabel.conf"
got=$(sh "$root/launch" 2>/dev/null)
[ -z "$got" ] || fail "without a settings file the launcher gave '$got'"

# The settings file as installed opens the demo database on this machine.
cp "$root$sysconf/tabel.conf" "$root/tabel.conf"
got=$(sh "$root/launch" | tr -d '\n')
[ "$got" = "[vesk_erp][localhost]" ] || fail "the installed settings give '$got'"

# Another prefix given at install time, with characters a shell or a menu would take apart.
other="$root/other prefix/it's \$here"
cmake --install "$build" --prefix "$other" >/dev/null || fail "cmake --install --prefix"
check_entry "cmake --install --prefix" "" "$other" "$other/etc"

# The Debian package made from this build, whatever prefix the build was configured with: it
# installs under /usr with the settings file in /etc, kept across upgrades, and needs the Russian
# catalogue of Qt the program loads.
cpack -G DEB -B "$root/package" --config "$build/CPackConfig.cmake" >"$root/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$root/cpack.log")"
deb=$(ls "$root"/package/tabel_*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
  dpkg-deb -x "$deb" "$root/unpacked"
  check_entry "package" "$root/unpacked" /usr /etc
  conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles)
  [ "$conffiles" = /etc/tabel.conf ] || fail "the package keeps '$conffiles' across upgrades"
  catalogue=$(dpkg -S /usr/share/qt6/translations/qtbase_ru.qm | cut -d: -f1)
  dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx " *$catalogue" ||
    fail "the package does not depend on $catalogue, which holds Qt's Russian texts"
else
  fail "cpack made no package"
fi

[ $failures -eq 0 ] && echo "install: all checks passed"
exit $((failures > 0))
