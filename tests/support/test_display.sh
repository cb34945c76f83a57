#!/bin/sh
# The display of the window tests, as a CTest fixture.
#   test_display.sh start DIR: with DISPLAY set, writes it to DIR/display;
#     otherwise starts Xvfb on a free display (it names the display on
#     -displayfd once it accepts clients), writes its name to DIR/display and
#     the server's pid to DIR/pid. A server that fails to start is tried once
#     more; a second failure fails the fixture, and with it every window test.
#   test_display.sh stop DIR: stops the server that start began, if any; so
#     does the next start, when an interrupted run never stopped it.
set -u
action=$1 dir=$2
mkdir -p "$dir" || exit 1

start_server() {
    fifo="$dir/ready"
    rm -f "$fifo" && mkfifo "$fifo" || return 1
    # Detached from CTest's output and process group, so that the server
    # outlives this script and CTest does not wait for it; -noreset keeps it
    # from resetting (and refusing the next window) when a test's window closes.
    setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
        3>"$fifo" </dev/null >"$dir/xvfb.log" 2>&1 &
    pid=$!
    number=
    read -r number <"$fifo"
    rm -f "$fifo"
    if [ -z "$number" ]; then
        kill "$pid" 2>/dev/null
        return 1
    fi
    echo "$pid" >"$dir/pid"
    echo ":$number" >"$dir/display"
    echo "Xvfb (pid $pid) serves the window tests on :$number"
}

# Stops the server a run began, if it still runs (an interrupted run leaves
# its pid file behind).
stop_server() {
    if [ -f "$dir/pid" ]; then
        pid=$(cat "$dir/pid")
        if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
            kill "$pid" 2>/dev/null
        fi
        rm -f "$dir/pid"
    fi
}

case $action in
start)
    stop_server
    rm -f "$dir/display"
    if [ -n "${DISPLAY:-}" ]; then
        echo "$DISPLAY" >"$dir/display"
        echo "window tests use the caller's display $DISPLAY"
        exit 0
    fi
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "FAIL: no DISPLAY and Xvfb is not installed (package xvfb)" >&2
        exit 1
    fi
    start_server && exit 0
    echo "Xvfb did not start, trying once more:" >&2
    cat "$dir/xvfb.log" >&2
    start_server && exit 0
    echo "FAIL: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
    ;;
stop)
    stop_server
    rm -f "$dir/display"
    ;;
*)
    echo "usage: test_display.sh start|stop DIR" >&2
    exit 2
    ;;
esac
