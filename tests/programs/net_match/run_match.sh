#!/bin/sh
# Two players register with the local master server, are matched and play one game over
# loopback UDP; their structural dumps must agree and the master server must have seen the
# host report both players. Every port is chosen by the system, so parallel runs never clash.
set -u
master="$1"
peer="$2"
dir=$(mktemp -d)
master_pid=""
cleanup() {
    [ -n "$master_pid" ] && kill "$master_pid" 2>/dev/null && wait "$master_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
"$master" --port 0 --interval 2 --verbose 2> "$dir/master.log" &
master_pid=$!
port=""
for _ in $(seq 1 200); do
    port=$(sed -n 's/.*Listening on 127\.0\.0\.1:\([0-9]*\);.*/\1/p' "$dir/master.log")
    [ -n "$port" ] && break
    sleep 0.05
done
if [ -z "$port" ]; then
    echo "the master server did not start" >&2
    cat "$dir/master.log" >&2
    exit 1
fi
mkdir "$dir/a" "$dir/b"
QOV_PLATFORM=headless QOV_TEST_ENGINE_FOLDER="$dir/a" "$peer" "$port" "$dir/a.dump" 2> "$dir/a.err" &
a=$!
QOV_PLATFORM=headless QOV_TEST_ENGINE_FOLDER="$dir/b" "$peer" "$port" "$dir/b.dump" 2> "$dir/b.err"
b_status=$?
wait "$a"
a_status=$?
if [ "$a_status" -ne 0 ] || [ "$b_status" -ne 0 ]; then
    echo "the players exited with $a_status and $b_status" >&2
    cat "$dir/a.err" "$dir/b.err" "$dir/master.log" >&2
    exit 1
fi
fail() {
    echo "$1" >&2
    cat "$dir/master.log" >&2
    exit 1
}
grep -q "Matched .* (hosts) with " "$dir/master.log" || fail "the master server matched nobody"
grep -q "hosting 1, reply 0, do not match 0, players 2 of 3" "$dir/master.log" ||
    fail "no hosting heartbeat reported both players"
for side in a b; do
    grep -q "State=7" "$dir/$side/Fenwright studios/RaxVesperil/5.05zvd/RaxVesperil.log" ||
        fail "player $side never logged play"
done
lines=$(wc -l < "$dir/a.dump")
if [ "$lines" -lt 10 ]; then
    fail "the dump has only $lines lines"
fi
if ! cmp -s "$dir/a.dump" "$dir/b.dump"; then
    diff "$dir/a.dump" "$dir/b.dump" | head -20 >&2
    exit 1
fi
echo "matched, played and agreed on $lines objects"
