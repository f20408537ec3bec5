#!/usr/bin/env bash
# The setup program's whole life in a fresh Wine prefix of its own (the tests' shared
# prefix stays untouched):
#   1. a silent install: the files, the settings it writes, the shortcuts, the uninstall key;
#   2. Varnholt started from the shortcut's target shows its main window;
#   3. a second silent install keeps the settings, the ignore list and a quarantine set;
#   4. an install over a database that Live Update made newer keeps it, and over an older
#      one replaces it (a downgrade by reinstalling is refused);
#   5. a silent uninstall ends the active monitor and the activity monitor, removes the program's files, both Run
#      values, a scheduled boot-time scan and the uninstall key, and keeps the quarantine;
#   6. an installation with /D= into a folder of another program's files: the uninstall,
#      told to delete the quarantine, leaves every file and folder that was not
#      Varnholt's and deletes only the sets of Varnholt's own index; an uninstaller
#      copied into a folder that holds no installation removes nothing.
#   install-test.sh SETUP.exe PREFIX PRESSBUTTONS.exe
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
setup=$1
prefix=$2
press_buttons=$3

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Waits up to 60 s for a condition (a command) to hold.
wait_for() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

trap stop_started EXIT
ensure_display
rm -rf "$prefix"
ensure_prefix "$prefix"
start_wineserver

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnholt'
winlogon_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Winlogon'
install_dir="$prefix/drive_c/Program Files/Varnholt"
reg_value() { wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print }'; }
has_value() { wine reg query "$1" /v "$2" </dev/null >/dev/null 2>&1; }
lacks_value() { ! has_value "$@"; }
ini_file_value() { tr -d '\r' < "$1" | awk -F= -v s="[$2]" -v k="$3" '/^\[/ { in_s = ($0 == s) } in_s && $1 == k { print substr($0, length(k) + 2) }'; }
ini_value() { ini_file_value "$install_dir/Varnholt.ini" "$@"; }
# A process of this prefix running the program (other prefixes may run one too).
program_running() {
  local process
  for process in /proc/[0-9]*; do
    tr '\0' ' ' < "$process/cmdline" 2>/dev/null | grep -qF "$1" || continue
    tr '\0' '\n' < "$process/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && return 0
  done
  return 1
}
monitor_running() { program_running 'Varnholt Active Monitor.exe'; }
activity_monitor_running() { program_running 'RealTimeMonitor.exe'; }

echo "== silent install"
cp "$setup" "$prefix/drive_c/setup.exe"
wine 'C:\setup.exe' /S /SERVER=http://127.0.0.1:9 </dev/null
for file in Varnholt.exe "Varnholt Active Monitor.exe" RealTimeMonitor.exe LiveUpdate.exe Varnholt.db Varnholt.db2 Help.html Version.dat Uninstall.exe; do
  [ -f "$install_dir/$file" ] || fail "not installed: $file"
done
[ "$(ini_value Update Server)" = "http://127.0.0.1:9" ] || fail "/SERVER= not written"
[ -n "$(ini_value Update PublicKey)" ] || fail "no [Update] PublicKey"
# The release, then the serial of the bundled database (the test build's is 1).
[ "$(cat "$install_dir/Version.dat")" = $'402\r\n1\r' ] || fail "Version.dat: $(cat -A "$install_dir/Version.dat")"
[ "$(ini_file_value "$install_dir/Uninstall.ini" Installation Program)" = Varnholt ] || fail "no installation marker"
for name in DisplayName DisplayVersion Publisher UninstallString DisplayIcon InstallLocation; do
  [ -n "$(reg_value "$uninstall_key" "$name")" ] || fail "uninstall key lacks $name"
done
[ "$(reg_value "$uninstall_key" InstallLocation)" = 'C:\Program Files\Varnholt' ] || fail "InstallLocation"
[ "$(reg_value "$uninstall_key" UninstallString)" = '"C:\Program Files\Varnholt\Uninstall.exe"' ] || fail "UninstallString"
shortcuts=$(find "$prefix/drive_c" -path '*Start Menu/Programs/Varnholt/*.lnk' | sort)
echo "$shortcuts" | grep -q '/Varnholt\.lnk$' || fail "no Start menu shortcut for Varnholt"
echo "$shortcuts" | grep -q '/Uninstall Varnholt\.lnk$' || fail "no Start menu shortcut for the uninstaller"

echo "== Varnholt from the shortcut"
target=$(strings -a "$(echo "$shortcuts" | grep '/Varnholt\.lnk$')" | grep -m1 -i '^[a-z]:\\.*\.exe$' || true)
[ "$target" = 'C:\Program Files\Varnholt\Varnholt.exe' ] || fail "shortcut target: $target"
wine "$target" </dev/null >/dev/null 2>&1 &
program=$!
window_shown() { xwininfo -root -tree 2>/dev/null | grep -q '"KestrumMainForm"'; }
wait_for window_shown || fail "the main window did not appear"
wait_for has_value "$run_key" "Varnholt Active Monitor" || fail "Varnholt did not start the active monitor"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

echo "== second install over the first"
printf '[Settings]\r\nSkipNonEXE=1\r\n' >> "$install_dir/Varnholt.ini"
printf 'ignored\r\n' > "$install_dir/Ignore.ini"
printf '[Backup-1]\r\nFile=C:\\bad.exe\r\n' > "$install_dir/Quarantine.ini"
mkdir -p "$install_dir/Quarantine"
printf 'quarantined bytes' > "$install_dir/Quarantine/Backup-1.dat"
kept() { (cd "$install_dir" && md5sum Ignore.ini Quarantine.ini Quarantine/Backup-1.dat); }
before=$(kept)
wine 'C:\setup.exe' /S </dev/null
[ "$(kept)" = "$before" ] || fail "the second install changed the ignore list or the quarantine"
[ "$(ini_value Settings SkipNonEXE)" = 1 ] || fail "the second install lost a setting"
[ "$(ini_value General FirstRun)" = 0 ] || fail "the second install lost FirstRun"
[ "$(ini_value Update Server)" = "http://127.0.0.1:9" ] || fail "the second install lost the server"

echo "== the database of a reinstall"
bundled=$(md5sum < "$install_dir/Varnholt.db")
# Downgrade by reinstalling: Live Update installed a database of serial 7.
printf 'live-updated database' > "$install_dir/Varnholt.db"
printf '402\r\n7\r\n' > "$install_dir/Version.dat"
wine 'C:\setup.exe' /S </dev/null
[ "$(cat "$install_dir/Varnholt.db")" = 'live-updated database' ] || fail "a newer database was replaced"
[ "$(cat "$install_dir/Version.dat")" = $'402\r\n7\r' ] || fail "Version.dat after keeping: $(cat -A "$install_dir/Version.dat")"
# An older one (no serial recorded) is replaced by the bundled database.
printf 'older database' > "$install_dir/Varnholt.db"
printf '402\r\n' > "$install_dir/Version.dat"
wine 'C:\setup.exe' /S </dev/null
[ "$(md5sum < "$install_dir/Varnholt.db")" = "$bundled" ] || fail "an older database stayed"
[ "$(cat "$install_dir/Version.dat")" = $'402\r\n1\r' ] || fail "Version.dat after replacing: $(cat -A "$install_dir/Version.dat")"

echo "== silent uninstall"
wine reg add "$run_key" /v Varnholt /d '"C:\Program Files\Varnholt\Varnholt.exe" /s' /f </dev/null >/dev/null 2>&1
wine reg add "$winlogon_key" /v oldShell /d 'Explorer.exe' /f </dev/null >/dev/null 2>&1
wine reg add "$winlogon_key" /v Shell /d '"C:\Program Files\Varnholt\Varnholt.exe" /scanboot' /f </dev/null >/dev/null 2>&1
wine "$install_dir/Varnholt Active Monitor.exe" </dev/null >/dev/null 2>&1 &
wait_for monitor_running || fail "the active monitor did not start"
wait_for has_value "$run_key" "Varnholt Active Monitor" || fail "the active monitor wrote no Run value"
wine "$install_dir/RealTimeMonitor.exe" /start /minimize </dev/null >/dev/null 2>&1 &
wait_for activity_monitor_running || fail "the activity monitor did not start"
wine 'C:\Program Files\Varnholt\Uninstall.exe' /S </dev/null
# The uninstaller runs on from a copy of itself; the key goes last.
wait_for lacks_value "$uninstall_key" DisplayName || fail "the uninstall key stays"
left=$(cd "$install_dir" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./Quarantine ./Quarantine.ini ./Quarantine/Backup-1.dat ./Uninstall.ini " ] || fail "left behind: $left"
[ "$(cd "$install_dir" && md5sum Quarantine.ini Quarantine/Backup-1.dat)" = "$(echo "$before" | tail -n 2)" ] ||
  fail "the quarantine changed"
lacks_value "$run_key" Varnholt || fail "the Run value Varnholt stays"
lacks_value "$run_key" "Varnholt Active Monitor" || fail "the Run value Varnholt Active Monitor stays"
[ "$(reg_value "$winlogon_key" Shell)" = Explorer.exe ] || fail "the shell is $(reg_value "$winlogon_key" Shell)"
lacks_value "$winlogon_key" oldShell || fail "oldShell stays"
! monitor_running || fail "the active monitor still runs"
! activity_monitor_running || fail "the activity monitor still runs"
[ -z "$(find "$prefix/drive_c" -path '*Start Menu/Programs/Varnholt*')" ] || fail "the Start menu folder stays"

echo "== /D= into a folder of other files"
shared="$prefix/drive_c/Shared"
mkdir -p "$shared/Data" "$shared/Quarantine/45000.5"
for file in other.exe Data/keep.txt Scan.dat Ignore.ini Quarantine/45000.5/theirs.bin Quarantine/Backup-45000.5.dat; do
  printf 'not Varnholt%s' "$file" > "$shared/$file"
done
before_shared=$(cd "$shared" && find . -mindepth 1 | sort)
before_sums=$(cd "$shared" && find . -type f | sort | xargs -d '\n' md5sum)
wine 'C:\setup.exe' /S '/D=C:\Shared' </dev/null
[ -f "$shared/Varnholt.exe" ] || fail "/D= did not install into C:\Shared"
# Varnholt at work there: a quarantine set of its own in its own index, which also
# names sets that would lead the deletion outside the quarantine folder.
printf '[45352.5]\r\nFileName=C:\\Shared\\Quarantine\\Backup-45352.5.dat\r\n' > "$shared/Quarantine.ini"
for crafted in '..' '..\Data' '1\..\..\Data' 'C:\Shared\Data' '1/../../Data'; do
  printf '[%s]\r\nFileName=x\r\n' "$crafted" >> "$shared/Quarantine.ini"
done
mkdir -p "$shared/Quarantine/45352.5"
printf 'quarantined' > "$shared/Quarantine/45352.5/bad.exe"
printf '1\r\nC:\\bad.exe\r\n0\r\n0\r\n' > "$shared/Quarantine/Backup-45352.5.dat"
printf '[Settings]\r\n' >> "$shared/Varnholt.ini"
# The user's clicks: the confirm page, Yes to deleting the quarantine, the finish page.
# "_?=" runs the uninstaller in place until it ends.
cp "$press_buttons" "$prefix/drive_c/PressButtons.exe"
wine 'C:\PressButtons.exe' Uninstall Yes Finish </dev/null &
presser=$!
wine 'C:\Shared\Uninstall.exe' '_?=C:\Shared' </dev/null &
uninstaller=$!
wait "$presser" || fail "the uninstaller did not show its pages and the quarantine question"
wait_for test ! -f "$shared/Varnholt.exe" || fail "the uninstall left Varnholt.exe"
kill "$uninstaller" 2>/dev/null || true
wait "$uninstaller" 2>/dev/null || true
[ ! -e "$shared/Quarantine/45352.5" ] && [ ! -e "$shared/Quarantine/Backup-45352.5.dat" ] ||
  fail "the uninstall kept Varnholt's own quarantine set"
[ ! -e "$shared/Quarantine.ini" ] || fail "the uninstall kept Varnholt's Quarantine.ini"
kept=$(cd "$shared" && find . -mindepth 1 | sort)
for entry in $before_shared; do
  echo "$kept" | grep -qxF "$entry" || fail "the uninstall removed $entry, which was not Varnholt's"
done
[ "$(cd "$shared" && echo "$before_sums" | md5sum -c --quiet 2>&1)" = "" ] || fail "the uninstall changed files that were not Varnholt's"
wine reg delete "$uninstall_key" /f </dev/null >/dev/null 2>&1 || true

echo "== an uninstaller outside an installation"
wine 'C:\setup.exe' /S </dev/null
elsewhere="$prefix/drive_c/Elsewhere"
mkdir -p "$elsewhere/Quarantine"
for file in Varnholt.exe Version.dat Varnholt.ini Scan.dat Quarantine.ini Quarantine/x.dat; do printf 'theirs' > "$elsewhere/$file"; done
cp "$install_dir/Uninstall.exe" "$elsewhere/"
before_elsewhere=$(cd "$elsewhere" && find . -type f | sort | xargs -d '\n' md5sum)
# "_?=" runs it in place, to its end, with its own exit code.
refused=0
wine 'C:\Elsewhere\Uninstall.exe' /S '_?=C:\Elsewhere' </dev/null || refused=$?
[ "$refused" -ne 0 ] || fail "an uninstaller outside an installation reported success"
[ "$(cd "$elsewhere" && find . -type f | sort | xargs -d '\n' md5sum)" = "$before_elsewhere" ] ||
  fail "an uninstaller outside an installation removed files"
[ -f "$install_dir/Varnholt.exe" ] || fail "an uninstaller outside an installation removed the installation"

[ "$failures" -eq 0 ] && echo "installer tests passed" || echo "$failures failures"
exit $((failures > 0))
