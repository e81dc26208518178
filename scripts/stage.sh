# Sourced by play.sh and serve.sh: `stage NAME COMMAND...` runs COMMAND with its output in
# $log, saying one line here, and the log's last lines when it fails ($stage_prefix names
# the script in those lines).
stage() {
    local name="$1"
    shift
    echo "$stage_prefix: $name..."
    echo "=== $name: $*" >> "$log"
    if ! "$@" >> "$log" 2>&1; then
        echo "$stage_prefix: $name failed; the whole output is in $log" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
}
