# A private PulseAudio daemon whose only sink writes to a FIFO, so sound tests hear real playback.
# Sourced by test.sh. PULSE_PIPE names the FIFO for the tests, PULSE_SERVER the daemon's socket.
# The sink paces itself by the system clock and drops what nobody reads, so a test that
# does not read the FIFO never stalls the daemon; a test that reads it hears real time.
# Format: float32le stereo at the sounds' own 22050 Hz, so samples pass through exactly.
# The sink cannot rewind: a new stream waits for its next write, and while idle it writes
# one pipe buffer (4096 bytes) at a time; at 8 bytes a frame that is 23 ms, not the 93 ms
# of 16-bit mono, so it starts a sound about as soon as a real sound card would.
start_pipe_sink() {
  local runtime="$1"
  command -v pulseaudio >/dev/null || { echo "pulse.sh: no pulseaudio; sound tests skip" >&2; return 0; }
  PULSE_DIR="$runtime/pulse"
  mkdir -p "$PULSE_DIR/home"
  mkfifo "$PULSE_DIR/sink.fifo"
  # Its own HOME and runtime folder: nothing of a user's sound set-up is read or touched.
  HOME="$PULSE_DIR/home" XDG_RUNTIME_DIR="$PULSE_DIR" XDG_CONFIG_HOME="$PULSE_DIR/home" \
    pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --use-pid-file=no \
    --disallow-exit=no --disable-shm=yes --log-target="file:$PULSE_DIR/daemon.log" \
    -L "module-native-protocol-unix socket=$PULSE_DIR/native auth-anonymous=1" \
    -L "module-pipe-sink sink_name=pipe file=$PULSE_DIR/sink.fifo format=float32le rate=22050 channels=2 use_system_clock_for_timing=yes" \
    >/dev/null 2>&1 &
  PULSE_DAEMON_PID=$!
  # Clients keep their cookie here too, not in the user's HOME.
  export PULSE_SERVER="unix:$PULSE_DIR/native" PULSE_COOKIE="$PULSE_DIR/cookie" \
    PULSE_PIPE="$PULSE_DIR/sink.fifo"
  local tries=0
  until pactl info >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 50 ] || ! kill -0 "$PULSE_DAEMON_PID" 2>/dev/null; then
      echo "pulse.sh: the pipe sink did not start; sound tests skip" >&2
      stop_pipe_sink
      return 0
    fi
    sleep 0.1
  done
  pactl set-default-sink pipe >/dev/null || true
}

stop_pipe_sink() {
  if [ -n "${PULSE_DAEMON_PID:-}" ]; then
    kill "$PULSE_DAEMON_PID" 2>/dev/null || true
    wait "$PULSE_DAEMON_PID" 2>/dev/null || true
  fi
  unset PULSE_DAEMON_PID PULSE_SERVER PULSE_COOKIE PULSE_PIPE
}
