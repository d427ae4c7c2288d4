#!/usr/bin/env bash
# collection_test.sh VELTRIX RXSIM COLLECTIONS: the playbook.yml beside it against two rxsim
# scanners (one that answers as another model), then ansible-doc of both modules.
set -euo pipefail
veltrix=$(realpath "$1") rxsim=$(realpath "$2") collections=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_sim VAR ARGS...: starts rxsim with the arguments (in this shell, so that cleanup ends
# it) and sets VAR to its device path.
start_sim() {
  local var=$1 out="$work/sim${#pids[@]}.path"
  shift
  "$rxsim" "$@" >"$out" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$out" ] && break
    sleep 0.05
  done
  printf -v "$var" '%s' "$(head -n1 "$out")"
}

"$veltrix" new RX05 -o "$work/plan" >/dev/null
"$veltrix" set "$work/plan.RX05" 'Scanner/Beeper Volume=Min' >/dev/null
start_sim good RX05 --state "$work/scanner.state" --count-writes "$work/writes"
start_sim other RX05 --answer-as RX09
[ -n "$good" ] && [ -n "$other" ]

export ANSIBLE_COLLECTIONS_PATH=$collections
export ANSIBLE_LOCAL_TEMP=$work/ansible-local ANSIBLE_REMOTE_TEMP=$work/ansible-remote
export ANSIBLE_HOME=$work/ansible-home ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0
export ANSIBLE_PYTHON_INTERPRETER=$(command -v python3)
# The modules find veltrix on PATH, as on a till.
export PATH=$(dirname "$veltrix"):$PATH

ansible-playbook -i localhost, -c local "$here/playbook.yml" \
  -e "plan=$work/plan.RX05 good_port=$good other_port=$other writes=$work/writes \
      recipe_file=$work/shop.recipe"

for module in settings facts; do
  text=$(ansible-doc -t module "veltrix.scanners.$module")
  grep -q "VELTRIX.SCANNERS.${module^^}" <<<"$text"
  grep -q "EXAMPLES" <<<"$text"
  grep -q "RETURN VALUES" <<<"$text"
done
echo "collection: ok"
