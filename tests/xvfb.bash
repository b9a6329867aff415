# shellcheck shell=bash
# Sourced by the scripts and tests that need an X server of their own:
#   start_xvfb WORK_DIR WIDTHxHEIGHTxDEPTH [XVFB OPTION]...
# starts Xvfb on a display it picks itself and writes to a new file in
# WORK_DIR (so that tests running side by side never share a server), waits
# for it, sets xvfb_pid to its process and exports DISPLAY. Its output goes
# to WORK_DIR/xvfb.log; when it does not start, that output goes to standard
# error and start_xvfb returns 1. The caller ends the server (kill
# "$xvfb_pid") when it is done.
start_xvfb() {
  local work=$1 screen=$2
  shift 2
  # Made empty here, before the server starts: a display file of an earlier
  # server is never read.
  local display_file
  display_file=$(mktemp "$work/display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" \
    3>"$display_file" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
}

# Sourced with start_xvfb, for Wine's windows in that server:
#   keep_window_states WORK_DIR
# starts window_states.py on $DISPLAY, which marks each top-level window
# mapped or withdrawn (WM_STATE) as a window manager would, and nothing
# else: Wine, which hands its windows to a window manager, waits up to 2 s
# for that mark each time it hides a window, and no more once it is kept.
# Sets states_pid to its process, which the caller ends; returns 1, its
# output on standard error, when it does not start.
keep_window_states() {
  local work=$1
  "$(dirname "${BASH_SOURCE[0]}")/window_states.py" >"$work/window_states.log" 2>&1 &
  states_pid=$!
  local _
  for _ in $(seq 100); do
    grep -qx ready "$work/window_states.log" && return 0
    kill -0 "$states_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "window_states.py did not start:" >&2
  cat "$work/window_states.log" >&2
  return 1
}
