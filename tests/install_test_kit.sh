# Sourced by the install and package tests: a temporary folder removed at exit,
# a failure that shows the game's last output, and a headless play of an
# installed game.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$tmp/out" ] && sed 's/^/  | /' "$tmp/out" >&2
    exit 1
}

# play_installed BINARY SHARE: 60 frames of a battle from another folder, the
# log in $tmp/state. It must exit 0, log no error and read its files from SHARE.
play_installed() {
    local binary="$1" share="$2" status
    mkdir -p "$tmp/elsewhere"
    set +e
    (cd "$tmp/elsewhere" && XDG_STATE_HOME="$tmp/state" "$binary" --headless --frames 60 \
        --scene Main --save-dir "$tmp/save" >"$tmp/out" 2>&1)
    status=$?
    set -e
    [ "$status" -eq 0 ] || fail "$binary exited with $status"
    grep -q '\[error\]' "$tmp/out" && fail "$binary logged an error"
    grep -qF "Content from $share, assets from $share/assets" "$tmp/out" ||
        fail "$binary did not read its files from $share"
    return 0
}
