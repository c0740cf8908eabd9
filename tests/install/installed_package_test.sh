#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user meets it: apt-get install, the installed files,
# the installed program's command line, one calculation started the way the
# menu entry starts it (as an ordinary user, from the home folder) under a
# private Xvfb, a start from a shell in an empty folder that leaves it
# empty, and apt-get remove. The program's folder, /usr/bin, is not
# writable then, so every file must land under the per-user data folder:
# none in the home folder, its parent, or /usr.
# Installs system-wide, so run it as root (scripts/check_package.sh does).
# Usage: bash installed_package_test.sh PATH_TO_DEB
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../e2e/lib.sh"
deb="$(realpath "$1")"
[ "$(id -u)" -eq 0 ] || fail "run as root: the test installs the package with apt-get"
package="$(dpkg-deb -f "$deb" Package)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-package.XXXXXX")"
apt_get() {
  env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@" >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log" >&2; fail "apt-get $*"; }
}

# Whatever happens, the package goes again; then the X server and temp files.
finish() {
  local rc=$?
  set +e  # the cleanup runs to its end whatever fails
  env DEBIAN_FRONTEND=noninteractive apt-get -y -q remove "$package" >/dev/null 2>&1 || true
  rm -rf "$scratch"
  (exit "$rc")
  _e2e_cleanup
}
apt_get install "$deb"
trap finish EXIT
[ "$(command -v ovalith)" = /usr/bin/ovalith ] || fail "ovalith is not on the PATH as /usr/bin/ovalith"

dpkg -L "$package" >"$scratch/files"
bash "$here/check_installed_files.sh" /usr "$scratch/files"
bash "$here/command_line_test.sh" /usr/bin/ovalith

e2e_init /usr/bin/ovalith
trap finish EXIT  # e2e_init set its own
entry="$(grep '^/usr/share/applications/.*\.desktop$' "$scratch/files")"

# An ordinary user whose home is a fresh folder; the menu starts programs there.
user=nobody
group="$(id -gn "$user")"
home="$E2E_ROOT/home"
mkdir -p "$home/.local/share" "$home/.config" "$home/.cache" "$home/runtime"
chown -R "$user:$group" "$home"
chmod 755 "$E2E_ROOT"
WORK="$home"
marker="$E2E_ROOT/marker"
touch "$marker"

# The menu's command line, without field codes.
read -r -a command <<<"$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[a-zA-Z]//g')"
start_in "$home" setpriv --reuid="$user" --regid="$group" --clear-groups -- "${command[@]}"

# The window names the class the entry expects, and carries the theme icon's sizes up to 64.
class="$(xprop -id "$OVALITH_WIN" WM_CLASS | sed 's/.*", "\(.*\)"$/\1/')"
grep -qx "StartupWMClass=$class" "$entry" || fail "window class '$class' does not match the desktop entry"
# (xprop reads at most 256 KB of a property unless told otherwise.)
sizes="$(xprop -len 4000000 -id "$OVALITH_WIN" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
  sed 's/Icon (\(.*\))/\1/' | paste -sd,)"
[ "$sizes" = "16 x 16,22 x 22,24 x 24,32 x 32,48 x 48,64 x 64" ] || fail "window icon sizes: $sizes"

click_key 5 ENTER 3 +
close_with_button

# Started from a shell in an empty folder the user may write to, without the
# menu's --user-folder: the folder stays empty.
empty="$E2E_ROOT/empty"
mkdir "$empty"
chown "$user:$group" "$empty"
start_in "$empty" setpriv --reuid="$user" --regid="$group" --clear-groups -- ovalith
close_with_button
left="$(find "$empty" -mindepth 1)"
[ -z "$left" ] || fail "the installed program left files in the folder it was started from: $left"

data="$home/.local/share/Ovalith"
for name in tape.hxx memory.hxx Ovalith.ini parm.hxx; do
  found="$(find "$data" -name "$name")"
  [ "$(wc -l <<<"$found")" = 1 ] && [ -n "$found" ] || fail "$name: expected once under $data, found: '$found'"
done
expect_file_bytes "$(find "$data" -name tape.hxx)" '\xBB 05 \r\n+ 03 \r\n08 \r\n'
expect_file_bytes "$(find "$data" -name parm.hxx)" '\x00\x00\x00\x00\x00\x00\x00\x80\x00\x40'
stray="$(find /usr "$E2E_ROOT" -newer "$marker" -type f \
  \( -name tape.hxx -o -name memory.hxx -o -name Ovalith.ini -o -name parm.hxx \) -not -path "$data/*")"
[ -z "$stray" ] || fail "files outside the per-user folder: $stray"

# Removing the package takes the program and its menu entry; the user's files stay.
apt_get remove "$package"
[ ! -e /usr/bin/ovalith ] && [ ! -e "$entry" ] || fail "apt-get remove left the program or its menu entry"
[ -n "$(find "$data" -name tape.hxx)" ] || fail "removing the package took the user's files"
echo "installed package: all checks pass"
