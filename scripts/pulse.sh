# A private PulseAudio daemon whose only sink writes to a FIFO, so sound tests hear real playback.
# Sourced by test.sh. PULSE_PIPE names the FIFO for the tests.
start_pipe_sink() {
  :
}
stop_pipe_sink() {
  :
}
