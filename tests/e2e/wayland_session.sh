#!/usr/bin/env bash
# The game in a Wayland session, on Weston's headless backend. With XWayland there, and no
# QT_QPA_PLATFORM, the game takes the X display: its start window's client area stands at its
# place, and its game window's frame fills the level's rectangle, its client area what Weston's
# frame leaves of it. Asked for Wayland, or without XWayland, it runs on Wayland and says once on
# standard error that it cannot place its windows there; without Qt's Wayland plugin, it says what
# to install.
# desktop.sh gives the helpers and the time limit; no Xvfb or openbox is started here.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

runtime=$E2E_TMP/runtime
mkdir -p -m 700 "$runtime"
warning='vormex-invaders: on Wayland the game cannot place its windows'

# Starts Weston on the socket named, with the options given; prints nothing.
start_weston() {
  local socket=$1; shift
  XDG_RUNTIME_DIR=$runtime "${E2E_BOUNDED[@]}" weston --backend=headless-backend.so --socket="$socket" \
    --width=1280 --height=1024 --idle-time=0 "$@" >"$E2E_TMP/$socket.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_until 20 test -S "$runtime/$socket" || e2e_fail "Weston did not start: $(cat "$E2E_TMP/$socket.log")"
}

# Starts the game in the session of that socket, with the environment given (VAR=value ...);
# the game's output goes to $E2E_TMP/<log>.log, its process id to GAME_PID.
start_game_in_session() {
  local socket=$1 log=$2; shift 2
  env -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland "$@" \
    "${E2E_BOUNDED[@]}" "$E2E_GAME" >"$E2E_TMP/$log.log" 2>&1 &
  GAME_PID=$!
  E2E_PIDS+=($GAME_PID)
}

# The game runs as a Wayland client: its start window is a Wayland toplevel with the start
# window's caption (seen in the protocol log), and it has said once that it cannot place it.
expect_on_wayland() {
  local log=$E2E_TMP/$1.log
  e2e_until 20 grep -q "set_title(\"$START_TITLE\")" "$log" \
    || { cat "$log" >&2; e2e_fail "$1: no Wayland window titled '$START_TITLE'"; }
  sleep 1
  kill -0 "$GAME_PID" 2>/dev/null || { cat "$log" >&2; e2e_fail "$1: the game ended"; }
  local said
  said=$(grep -c "^$warning" "$log" || true)
  [ "$said" = 1 ] || e2e_fail "$1: the game said $said times that it cannot place its windows"
  e2e_log "$1: on Wayland, the start window shown, the warning said once"
  kill "$GAME_PID"
}

# 1. XWayland there, the player asks for nothing. Weston's debug interface tells where it really
# shows each window.
start_weston wayland-with-x --xwayland --debug
e2e_until 20 grep -q 'xserver listening on display' "$E2E_TMP/wayland-with-x.log" \
  || e2e_fail "no XWayland: $(cat "$E2E_TMP/wayland-with-x.log")"
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/wayland-with-x.log" | head -n 1)
export DISPLAY=$x_display
export XAUTHORITY=/dev/null

# Where Weston shows the window of that title, as "X Y": the corner of its view in Weston's scene
# graph, which is the window Weston puts around the X window, its frame and the frame's drop
# shadow inside. (X's own idea of where that window stands can lag behind: (0, 0) until the window
# asks for a rectangle again.)
view_corner() {
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-with-x weston-debug scene-graph 2>/dev/null \
    | awk -v title="'$1'" 'index($0, "top-level window " title) { found = 1; next }
      found && /position:/ { gsub(/[(),]/, " "); print $2, $3; exit }'
}
# An X window's size, and its place inside the window Weston put around it, and that one's size:
# "WIDTH HEIGHT X Y FRAME_WIDTH FRAME_HEIGHT".
x_geometry() {
  local parent
  parent=$(xwininfo -tree -id "$1" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  echo "$(xwininfo -id "$1" | awk '/Relative upper-left X/ { x = $NF } /Relative upper-left Y/ { y = $NF }
      /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h, x, y }')" \
    "$(xwininfo -id "$parent" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }')"
}
window_facts() { echo "$(view_corner "$2") $(x_geometry "$1")"; }

# Weston's shadow, measured on a window of known place: an X window mapped at (100, 200) has the
# corner of its frame there, and its view the shadow's width further out.
xmessage -geometry 200x100+100+200 "the frame's shadow" 2>/dev/null &
probe=$!
E2E_PIDS+=($probe)
shown() { [ -n "$(view_corner "$1")" ]; }
e2e_until 20 shown xmessage || e2e_fail "Weston shows no window for xmessage"
read -r probe_x probe_y <<<"$(e2e_still view_corner xmessage)"
shadow=$((100 - probe_x))
[ $((200 - probe_y)) = "$shadow" ] || e2e_fail "Weston's shadow is $shadow pixels at the left and $((200 - probe_y)) at the top"
kill "$probe"
e2e_log "Weston's drop shadow: $shadow pixels"

# What Weston made of a window, from its facts: the frame it draws ("L T R B", shadow left out)
# in FRAME, the client area as "X Y WIDTH HEIGHT" where Weston shows it in CLIENT.
read_window() {
  local view_x view_y width height inside_x inside_y frame_width frame_height
  read -r view_x view_y width height inside_x inside_y frame_width frame_height <<<"$1"
  FRAME="$((inside_x - shadow)) $((inside_y - shadow)) $((frame_width - width - inside_x - shadow)) $((frame_height - height - inside_y - shadow))"
  CLIENT="$((view_x + inside_x)) $((view_y + inside_y)) $width $height"
}

start_game_in_session wayland-with-x on-xwayland DISPLAY="$x_display"
start=$(e2e_wait_window "$START_TITLE" 30)
e2e_log "XWayland $x_display: the start window is an X window"
# The start window is placed by its client area: 3360 x 3225 twips at (1380, 1590).
read_window "$(e2e_still window_facts "$start" "$START_TITLE")"
e2e_log "the start window: client area $CLIENT, in Weston's frame $FRAME"
[ "$CLIENT" = "92 106 224 215" ] || e2e_fail "the start window's client area is at $CLIENT, not at 92 106 224 215"

# Weston's XWayland has no input device to drive; the keys are sent to the window itself: Tab
# from the first option button to OK, once the window is drawn, and the space bar on it, once the
# focus is seen to have moved.
e2e_shoot_still "$start" focus-on-option >/dev/null
e2e_since_last focus "$(e2e_shoot_window "$start" focus-on-option)" >/dev/null
xdotool key --window "$start" Tab
e2e_shoot_when "$start" focus-on-ok 5 e2e_changed_since_last focus >/dev/null
xdotool key --window "$start" space
game=$(e2e_wait_window "$GAME_TITLE" 30)

# The game window is placed by its outer rectangle, frame included: 11520 x 8000 twips at
# (200, 500), 768 x 534 pixels at (13, 33); the client area is what Weston's frame leaves of it.
read_window "$(e2e_still window_facts "$game" "$GAME_TITLE")"
read -r left top right bottom <<<"$FRAME"
e2e_log "the game window: client area $CLIENT, in Weston's frame $FRAME"
wanted="$((13 + left)) $((33 + top)) $((768 - left - right)) $((534 - top - bottom))"
[ "$CLIENT" = "$wanted" ] || e2e_fail "the game window's client area is at $CLIENT, not at $wanted"
grep -q "^$warning" "$E2E_TMP/on-xwayland.log" && e2e_fail "on XWayland the game says it cannot place its windows"
kill "$GAME_PID"

# 2. XWayland there, the player asks for Wayland.
start_game_in_session wayland-with-x asked-for-wayland DISPLAY="$x_display" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
expect_on_wayland asked-for-wayland

# 3. No XWayland in the session.
start_weston wayland-only
start_game_in_session wayland-only no-xwayland WAYLAND_DEBUG=client
expect_on_wayland no-xwayland

# 4. No XWayland, and Qt's Wayland plugin not installed (Debian's qt6-wayland): the program says
# what to install and ends with status 1, no abort. The plugin is taken away by running a copy of
# the program beside a qt.conf whose plugin folder holds every plugin of Qt's but that one.
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || qmake6 -query QT_INSTALL_PLUGINS)
stripped=$E2E_TMP/no-wayland
mkdir -p "$stripped/plugins/platforms"
for folder in "$plugins"/*; do
  [ "$(basename "$folder")" = platforms ] || ln -s "$folder" "$stripped/plugins/"
done
for plugin in "$plugins"/platforms/*; do
  case $(basename "$plugin") in *wayland*) ;; *) ln -s "$plugin" "$stripped/plugins/platforms/" ;; esac
done
printf '[Paths]\nPlugins = %s\n' "$stripped/plugins" >"$stripped/qt.conf"
cp "$E2E_GAME" "$stripped/vormex-invaders"
status=0
env -u QT_QPA_PLATFORM -u DISPLAY -u QT_PLUGIN_PATH XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-only \
  XDG_SESSION_TYPE=wayland timeout -k 5 20 "$stripped/vormex-invaders" >"$E2E_TMP/no-plugin.log" 2>&1 || status=$?
[ "$status" = 1 ] || { cat "$E2E_TMP/no-plugin.log" >&2; e2e_fail "without the Wayland plugin: exit status $status, not 1"; }
grep -q '^vormex-invaders: .*install the package qt6-wayland' "$E2E_TMP/no-plugin.log" \
  || { cat "$E2E_TMP/no-plugin.log" >&2; e2e_fail "without the Wayland plugin: nothing says to install qt6-wayland"; }
e2e_log "without the Wayland plugin: status 1, $(grep '^vormex-invaders: ' "$E2E_TMP/no-plugin.log")"
