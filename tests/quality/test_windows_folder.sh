#!/usr/bin/env bash
# The laboratory's folder for Windows, started under Wine on Xvfb as a
# student starts it: drive A: holds a blank disk made by this machine's
# dozura-admin; the title screen shows, the student registers, opens the
# first sentential translation of a teacher's bank, answers it wrong and
# then right, closing each message box with Enter; the record on the disk
# is then read by this machine's dozura-admin show.
#
#   test_windows_folder.sh LABORATORY-FOLDER HOST-DOZURA-ADMIN
set -euo pipefail
lab=$1
admin=$2
work=$(mktemp -d)
xvfb=""
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $1 seconds for the command after it to succeed.
waitFor() {
  local seconds=$1; shift
  for ((i = 0; i < seconds * 4; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  return 1
}
recordSays() { "$admin" show "$work/disk" | grep -qF "$1"; }

mkdir "$work/disk"
"$admin" new-disk "$work/disk" >/dev/null

# A copy of the folder, with a teacher's bank of translations in its folder
# banks: exercise 1 is about Ana singing, where the shipped one has her
# studying. The program must read it before the shipped bank beside it.
cp -r "$lab" "$work/lab"
lab="$work/lab"
sed '/^== exercise 1 ==/,/^== exercise 2 ==/{s/estudar/cantar/g; s/estuda/canta/g; s/estude/cante/g}' \
  "$(dirname "$0")/../../data/banks/CSTEEX.src" >"$work/CSTEEX.src"
"$admin" bank build "$work/CSTEEX.src" "$work/CSTEEX.txt" >/dev/null 2>&1 || fail "the teacher's bank did not build"
mkdir "$lab/banks"
"$admin" bank install --to "$lab/banks" "$work/CSTEEX.txt" >/dev/null 2>&1 || fail "the teacher's bank was not installed"

# A display of its own: Xvfb names the free display it took.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 3>"$work/display" &
xvfb=$!
waitFor 20 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

"$(dirname "$0")/../../scripts/wine-prefix" "$work/prefix"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The blank disk is drive A:.
ln -s "$work/disk" "$WINEPREFIX/dosdevices/a:"

cd "$lab"
wine dozura-a.exe >"$work/program.log" 2>&1 &
waitFor 60 xdotool search --name '^Vandril$' || fail "the program's window did not show"
window=$(xdotool search --name '^Vandril$' | head -n 1)
# Named before it is mapped: the focus can be given only once it shows.
waitFor 20 bash -c "xwininfo -id $window | grep -q IsViewable" || fail "the program's window was never mapped"
echo "window shown"

# Registration: the first name's field has the focus.
xdotool windowfocus --sync "$window"
sleep 1
xdotool type --delay 50 "Ana"
xdotool key Return
xdotool type --delay 50 "Lima"
xdotool key Return
waitFor 20 recordSays "Student: Ana Lima" || fail "the registration was not saved"
echo "registered"

# The title screen gives way to the module menu after 5 s. Positions are the
# window's own (its frame included), as the screens lay them out.
sleep 7
xdotool mousemove --window "$window" 39 232 click 1 # BTTraCS
sleep 2
xdotool mousemove --window "$window" 58 233 click 1 # BtnEx1
sleep 2
# A wrong answer first, the shipped bank's answer: its message is a box of
# its own, titled with the application's title, and Enter closes it.
xdotool type --delay 30 "Ana estuda e Bruno trabalha."
xdotool key Return
waitFor 20 xdotool search --name '^Rurade$' || fail "no message box for the wrong answer"
xdotool key Return
waitFor 20 bash -c "! xdotool search --name '^Rurade$'" || fail "Enter did not close the message box"
echo "wrong answer told"
# The field keeps the wrong answer: it is selected and typed over.
xdotool key ctrl+a
xdotool type --delay 30 "Ana canta e Bruno trabalha."
xdotool key Return
waitFor 20 xdotool search --name '^Rurade$' || fail "no message box for the right answer"
xdotool key Return # the success message's OK
waitFor 20 recordSays "Solved: 1 of 84" || fail "the solved exercise was not saved"
recordSays "Tradução de Expressões: 1 of 12 solved, 2 attempts" || fail "the solve is not the first translation's"
echo "solved and saved"
"$admin" show "$work/disk" | head -n 4
