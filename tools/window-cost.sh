#!/usr/bin/env bash
# window-cost.sh GAME [ARGS...]: what an idle window costs, under a private Xvfb, beside a bare
# SDL2 window (window-cost/sdlhello.c) measured in the same run as the floor.
#   home   the game's home screen, left alone
#   board  the largest board (level 230, 168 tiles) dealt, past every guide, left alone
#          (realLv names the layout; setting a balance makes the home read it again)
#   floor  the bare SDL2 window
# Each is sampled over SECONDS (default 20) starting WARMUP (default 8) seconds after its
# window shows: CPU of the whole process (every thread's time on a CPU, from schedstat, to the
# nanosecond; the clock ticks beside it) as % of one core, and wake-ups per
# second (voluntary and involuntary context switches of all its threads). RUNS (default 2)
# alternating rounds. Each game run starts on a fresh data folder; its script rests (the
# loop waits as a plain window does) while it is sampled.
# PLAIN=1 runs the home without a script (for a build without the script's rest step).
# Needs xvfb, x11-utils (xprop, xwininfo), libsdl2-dev, gcc.
set -u
game=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
seconds=${SECONDS_SAMPLED:-20}; warmup=${WARMUP:-8}; runs=${RUNS:-2}
work=$(mktemp -d); trap 'kill ${keep:-} ${xp:-} 2>/dev/null; rm -rf "$work"' EXIT
gcc -O2 "$here/window-cost/sdlhello.c" -o "$work/hello" $(sdl2-config --cflags --libs) || exit 1
dpy=:$((100 + RANDOM % 100)); Xvfb $dpy -screen 0 1280x1024x24 >/dev/null 2>&1 & xp=$!
export DISPLAY=$dpy; sleep 1
xprop -root -spy >/dev/null 2>&1 & keep=$!   # one client stays connected, so Xvfb never resets
rest=$((warmup + seconds + 30))
cat >"$work/home.txt" <<SCRIPT
wait-active Canvas/UIManager/UILogin 10
wait 0.5
tap UINotice/BG/btnOk
rest $rest
SCRIPT
cat >"$work/board.txt" <<SCRIPT
wait-active Canvas/UIManager/UILogin 10
wait 0.5
tap UINotice/BG/btnOk
wait 0.5
board-set level 230
board-set realLv 230
board-set coin 0
tap UILogin/Bottom/BtnPlay
board-wait-dealt 10
rest $rest
SCRIPT
switches() {  # every thread's context switches so far
  cat /proc/$1/task/*/status 2>/dev/null | awk '/ctxt_switches/{s+=$2} END{print s+0}'
}
runtime() {  # every thread's time on a CPU so far, in ns (the clock ticks count 1/100 s)
  cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{s+=$1} END{printf "%d", s}'
}
run() {  # run WHAT TITLE COMMAND...: TITLE is the window's, which shows when it is viewable
  local what=$1 title=$2; shift 2
  "$@" >"$work/log" 2>&1 & local p=$! s e
  s=$(date +%s%N)
  local limit=$((s + 30000000000))  # a window that never shows is given up after 30 s
  until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
    sleep 0.005; kill -0 $p 2>/dev/null || { echo "$what: exited before a window"; return; }
    [ "$(date +%s%N)" -lt $limit ] || { echo "$what: no window in 30 s"; kill $p; wait $p 2>/dev/null; return; }; done
  e=$(date +%s%N); sleep $warmup
  kill -0 $p 2>/dev/null || { echo "$what: exited before it was sampled (see its log)"; return; }
  local c1 c2 w1 w2 n1 n2 r
  c1=$(awk '{print $14+$15}' /proc/$p/stat); w1=$(switches $p); n1=$(runtime $p); sleep $seconds
  c2=$(awk '{print $14+$15}' /proc/$p/stat); w2=$(switches $p); n2=$(runtime $p); r=$(awk '/VmHWM/{print $2}' /proc/$p/status)
  kill $p; wait $p 2>/dev/null
  awk -v w="$what" -v ms=$(( (e - s) / 1000000 )) -v rss=$((r / 1024)) -v c=$((c2 - c1)) -v k=$((w2 - w1)) -v t=$seconds \
    -v n=$((n2 - n1)) \
    'BEGIN{printf "%-6s window_ms=%d peak_rss_mb=%d cpu=%.3f%% (%d ticks in %d s) wakeups_per_s=%.1f\n", w, ms, rss, n/t/1e7, c, t, k/t}'
}
for i in $(seq 1 $runs); do
  if [ -n "${PLAIN:-}" ]; then
    run home Morvanta "$game" --data-dir "$work/data-home-$i" "$@"
  else
    run home Morvanta "$game" --data-dir "$work/data-home-$i" --script "$work/home.txt" "$@"
    run board Morvanta "$game" --data-dir "$work/data-board-$i" --script "$work/board.txt" "$@"
  fi
  run floor hello "$work/hello"
done
