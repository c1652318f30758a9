#!/bin/sh
# Runs a peer program's server and client as two processes and compares what they print
# (object dumps, or lockstep audits), at least 20 lines of it. Arguments after the program
# are given to both sides.
set -u
peer="$1"
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$peer" server "$dir/port" "$@" > "$dir/server.txt" &
server=$!
"$peer" client "$dir/port" "$@" > "$dir/client.txt"
client_status=$?
wait "$server"
server_status=$?
if [ "$server_status" -ne 0 ] || [ "$client_status" -ne 0 ]; then
    echo "server exited with $server_status, client with $client_status" >&2
    exit 1
fi
lines=$(wc -l < "$dir/server.txt")
if [ "$lines" -lt 20 ]; then
    echo "the server's dump has only $lines lines" >&2
    exit 1
fi
if ! cmp -s "$dir/server.txt" "$dir/client.txt"; then
    diff "$dir/server.txt" "$dir/client.txt" | head -20 >&2
    exit 1
fi
echo "identical outputs of $lines lines"
