#!/usr/bin/env bash
# "Permission denied" on a serial port, as a user who is not in the device's group meets it:
# a pseudo-terminal (rxsim's) owned by group dialout with mode 0660, opened by nobody.
#   port_permissions.sh VELTRIX RXSIM      exit 77: cannot run here (not root, no dialout)
set -uo pipefail
veltrix=${1:?usage: port_permissions.sh VELTRIX RXSIM}
rxsim=${2:?usage: port_permissions.sh VELTRIX RXSIM}
[ "$(id -u)" -eq 0 ] || { echo "needs root to hand the device to another group"; exit 77; }
getent group dialout >/dev/null || { echo "no dialout group"; exit 77; }
command -v setpriv >/dev/null || { echo "no setpriv"; exit 77; }

work=$(mktemp -d)
rxsim_pid=
trap '[ -n "$rxsim_pid" ] && kill "$rxsim_pid" 2>/dev/null; rm -rf "$work"' EXIT
# A copy nobody can run: the build folder may sit where only root can reach.
cp "$veltrix" "$work/veltrix"
chmod 0755 "$work" "$work/veltrix"
"$rxsim" RX05 >"$work/rxsim.out" 2>/dev/null &
rxsim_pid=$!
for _ in $(seq 50); do [ -s "$work/rxsim.out" ] && break; sleep 0.1; done
pts=$(head -1 "$work/rxsim.out")
[ -c "$pts" ] || { echo "rxsim gave no device"; exit 1; }
chgrp dialout "$pts" && chmod 0660 "$pts"

failures=0
as_nobody() { (cd "$work" && setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"); }
# expect WHAT EXIT_CODE OUTPUT_FILE: the exit code, and the group and the fix in the output.
expect() {
  local what=$1 code=$2 got=$3 out=$4 ok=1
  [ "$got" -eq "$code" ] || ok=0
  grep -qF '/dev/pts' "$out" || ok=0
  grep -qF 'you (nobody) are not in group "dialout"' "$out" || ok=0
  grep -qF 'sudo usermod -aG dialout $USER, then log out and log in again' "$out" || ok=0
  if [ $ok -eq 1 ]; then
    echo "ok    $what"
  else
    echo "FAIL  $what (exit $got, expected $code):"
    cat "$out"
    failures=$((failures + 1))
  fi
}

as_nobody "$work/veltrix" ports --check "$pts" >"$work/check.out" 2>&1
expect "ports --check names the group and the fix" 1 $? "$work/check.out"
as_nobody "$work/veltrix" read --port "$pts" --model RX05 -o "$work/back" >"$work/read.out" 2>&1
expect "a read says the same" 1 $? "$work/read.out"
grep -qF "Can't open the COM port!" "$work/read.out" ||
  { echo "FAIL  the read's message lost its first line"; failures=$((failures + 1)); }

# Root may open it: the check passes and says nothing more.
if "$veltrix" ports --check "$pts" >"$work/root.out" 2>&1 && [ "$(cat "$work/root.out")" = "$pts: ok" ]; then
  echo "ok    ports --check passes for a user who may open it"
else
  echo "FAIL  ports --check as root:"
  cat "$work/root.out"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
