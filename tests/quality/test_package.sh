#!/usr/bin/env bash
# The laboratory's packages: builds them from this build with CPack, checks
# what they depend on and hold, runs lintian on each (no error, no warning),
# checks that the manual page of dozura-admin documents every command and
# option its --help shows, unpacks dozura-a into a fresh folder and starts it
# from there as the desktop would, headless, until it shows its first message
# (the student's disk is missing) and waits; then ends it.
#
#   test_package.sh BUILD-DIR DRIVE-A-FOLDER
set -euo pipefail
build=$1
drive=$2
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack"
}
banks="CSTEEX CSSEEX CSTBEX CSDEEX CPTEEX CPSEEX CPDEEX"
for letter in a c; do
    deb=$(ls "$work/out"/dozura-${letter}_*.deb 2>/dev/null) || fail "no package dozura-$letter"
    [ "$(dpkg-deb -f "$deb" Package)" = "dozura-$letter" ] || fail "package name of $deb"
    depends=$(dpkg-deb -f "$deb" Depends)
    for d in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-liberation; do
        grep -q "\b$d\b" <<<"$depends" || fail "dozura-$letter does not depend on $d: $depends"
    done
    root="$work/root-$letter"
    dpkg-deb -x "$deb" "$root"
    for f in usr/bin/dozura-$letter usr/lib/dozura-$letter/dozura-$letter \
             usr/share/applications/dozura-$letter.desktop usr/share/icons/hicolor/32x32/apps/dozura-$letter.png; do
        [ -e "$root/$f" ] || fail "dozura-$letter lacks /$f"
    done
    for b in $banks; do
        [ -s "$root/usr/share/dozura-$letter/$b.txt" ] || fail "dozura-$letter lacks the bank $b.txt"
    done
    desktop="$root/usr/share/applications/dozura-$letter.desktop"
    for line in "Exec=dozura-$letter" "Path=/usr/share/dozura-$letter" "Icon=dozura-$letter" "Type=Application"; do
        grep -qx "$line" "$desktop" || fail "the desktop entry of dozura-$letter lacks $line"
    done
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop entry of dozura-$letter"
    fi
done
# What Debian's policy asks of every package, as lintian reads it: a
# copyright file, a changelog of the package's version, a manual page for
# each program, a well-formed maintainer field, clean descriptions. A warning
# fails as an error does.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup installs it)"
for p in dozura-a dozura-c dozura-admin; do
    deb=$(ls "$work/out"/${p}_*.deb 2>/dev/null) || fail "no package $p"
    root="$work/root-${p#dozura-}"
    [ -d "$root" ] || dpkg-deb -x "$deb" "$root"
    for f in usr/share/doc/$p/copyright usr/share/doc/$p/changelog.gz usr/share/man/man1/$p.1.gz; do
        [ -s "$root/$f" ] || fail "$p lacks /$f"
    done
    version=$(dpkg-deb -f "$deb" Version)
    [ "$(zcat "$root/usr/share/doc/$p/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
        fail "the changelog of $p does not begin with its version $version"
    lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || {
        cat "$work/lintian.log"
        fail "lintian on $p"
    }
done

# Every command of dozura-admin has a section of its manual page with an
# entry for each of its options; the options every command has are entries
# of the page's OPTIONS. The same holds of the Portuguese page (made from
# the English one by its translation, which must have every paragraph) and
# the Portuguese --help.
admin="$build/tools/dozura-admin"
for lang in C pt_BR; do
    case $lang in
    C) manpage="$work/root-admin/usr/share/man/man1/dozura-admin.1.gz" options=OPTIONS ;;
    pt_BR) manpage="$work/root-admin/usr/share/man/pt_BR/man1/dozura-admin.1.gz" options="OPÇÕES" ;;
    esac
    [ -s "$manpage" ] || fail "dozura-admin has no manual page for $lang"
    page=$(zcat "$manpage" | sed 's/\\-/-/g')
    entries() { # SECTION-TITLE-START: the first line of each .TP entry of those sections
        awk -v t="$1" '/^\.S[SH] /{inside = index($0, t) == 1} inside && /^\.TP/{getline; print}' <<<"$page"
    }
    help() { env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LANG=$lang.UTF-8 "$admin" "$@"; }
    commands=$(help --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
    [ -n "$commands" ] || fail "dozura-admin --help lists no command ($lang)"
    for c in $commands; do
        grep -q "^\.SS \"$c " <<<"$page" || fail "the $lang manual page of dozura-admin has no section for the command $c"
        own=$(entries ".SS \"$c ")
        common=$(entries ".SH $options")
        for option in $(help "$c" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
            # An entry names its option in bold: a .B line, or \fB as po4a writes it.
            grep -Eq -- "^(\.B[IR]* |\\\\fB).*$option\b" <<<"$own
$common" || fail "the $lang manual page of dozura-admin has no entry for $option of $c"
        done
    done
    # The page points to the documents where the package installs them.
    for doc in /usr/share/doc/dozura-admin/FORMAT.md /usr/share/doc/dozura-admin/NOTATION.md; do
        grep -q "$doc" <<<"$page" || fail "the $lang manual page of dozura-admin does not name $doc"
        [ -s "$work/root-admin$doc" ] || fail "dozura-admin lacks $doc"
    done
    grep -q "source tree" <<<"$page" && fail "the $lang manual page of dozura-admin sends the reader to the source tree"
done

# The teachers get the banks' sources and their documents with the tool.
for bank in CSTEEX CSSEEX CSTBEX CSDEEX CPTEEX CPSEEX CPDEEX; do
    cmp -s "$work/root-admin/usr/share/dozura-admin/banks/$bank.src" "$(dirname "$0")/../../data/banks/$bank.src" ||
        fail "dozura-admin lacks the source $bank.src"
done
for doc in FORMAT.md NOTATION.md; do
    installed="$work/root-admin/usr/share/doc/dozura-admin/$doc"
    [ -s "$installed" ] || fail "dozura-admin lacks $doc"
    # Every link to another file leads to one installed beside it.
    for target in $(grep -o '](\([^)]*\))' "$installed" | sed 's/^](//; s/)$//; s/#.*//' | grep -v ':' | grep .); do
        [ -e "$(dirname "$installed")/$target" ] || fail "the installed $doc links to $target, which is not installed there"
    done
    grep -q '](\(FORMAT\|NOTATION\).md' "$installed" || fail "the installed $doc does not link to its companion"
done
# No package makes a folder of the machine that every user may write.
for p in dozura-a dozura-c dozura-admin; do
    ! dpkg-deb -I "$work/out"/${p}_*.deb postinst >/dev/null 2>&1 || fail "$p has a postinst"
    ! dpkg-deb -c "$work/out"/${p}_*.deb | grep -q '^d.......w' || fail "$p has a folder every user may write"
done

# A bank the teacher installs survives an upgrade or a reinstall: it goes
# to ROOT/var/lib/PROGRAM/banks, which no package owns, and the packages'
# own files stay as shipped (what dpkg -V compares: the md5sums of each
# package). The three packages are unpacked into one machine's root.
machine="$work/machine"
for p in dozura-a dozura-c dozura-admin; do
    dpkg-deb -x "$work/out"/${p}_*.deb "$machine"
done
unchanged() { # the packages' files are byte for byte as shipped
    for p in dozura-a dozura-c dozura-admin; do
        dpkg-deb -e "$work/out"/${p}_*.deb "$work/control-$p"
        [ -s "$work/control-$p/md5sums" ] || fail "$p has no md5sums"
        (cd "$machine" && md5sum -c --quiet "$work/control-$p/md5sums") || fail "$1: files of $p changed"
    done
}
cp "$machine/usr/share/dozura-a/CSTEEX.txt" "$work/CSTEEX.txt"
"$machine/usr/bin/dozura-admin" bank install "$work/CSTEEX.txt" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    fail "bank install"
}
unchanged "after bank install"
for p in dozura-a dozura-c; do
    [ -s "$machine/var/lib/$p/banks/CSTEEX.txt" ] || fail "bank install put no bank in /var/lib/$p/banks"
    dpkg-deb -c "$work/out"/${p}_*.deb | grep -q "var/lib/$p/banks" && fail "$p owns its teacher's banks' folder"
done
for p in dozura-a dozura-c dozura-admin; do # the reinstall: every file of the package written again
    dpkg-deb -x "$work/out"/${p}_*.deb "$machine"
done
unchanged "after the reinstall"
"$machine/usr/bin/dozura-admin" bank install --list | grep -q "CSTEEX.txt  $machine/var/lib/dozura-a/banks/CSTEEX.txt" ||
    fail "the teacher's bank is not the one in force after the reinstall"
"$machine/usr/bin/dozura-admin" bank install --remove CSTEEX >/dev/null || fail "bank install --remove"
"$machine/usr/bin/dozura-admin" bank install --list | grep -q "CSTEEX.txt  $machine/usr/share/dozura-a/CSTEEX.txt" ||
    fail "the shipped bank is not back in force after --remove"
unchanged "after --remove"

# The program, started through its launcher from the unpacked folder. With
# no record on the drive it shows "Sinto muito, ..." in the "Rurade" box and
# waits for OK; with a record (a developer's own disk) the main window.
root="$work/root-a"
expected=Rurade
[ -e "$drive/id.txt" ] && expected=Vandril
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

watch() { # PID: the program's folder is its banks' and it waits, alive
    local p=$1
    for _ in $(seq 100); do
        kill -0 "$p" 2>/dev/null || fail "the program ended by itself"
        if [ "$(readlink "/proc/$p/cwd")" = "$root/usr/share/dozura-a" ] && grep -q '^State:.*S (sleeping)' "/proc/$p/status"; then
            if [ -z "${DISPLAY:-}" ] || xwininfo -root -tree 2>/dev/null | grep -q "\"$expected\""; then
                return 0
            fi
        fi
        sleep 0.1
    done
    [ "$(readlink "/proc/$p/cwd")" = "$root/usr/share/dozura-a" ] || fail "the program does not run in its banks' folder"
    fail "no window \"$expected\" after 10 s"
}

if command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null && [ -z "${DOZURA_INNER:-}" ]; then
    # Under a real X server the message box can be seen by its title.
    DOZURA_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=xcb
else
    export QT_QPA_PLATFORM=offscreen
fi
"$root/usr/bin/dozura-a" >"$work/program.log" 2>&1 &
pid=$!
watch "$pid"
echo "dozura-a from the package runs in its banks' folder and shows \"$expected\" ($QT_QPA_PLATFORM)"
