# Sourced by the test scripts: starts an Xvfb server on a free display, exports DISPLAY and
# the Mesa software-renderer settings, and stops the server when the calling shell exits.

kx_start_xvfb() {
  local display=99
  while [[ -e /tmp/.X${display}-lock || -e /tmp/.X11-unix/X${display} ]]; do
    display=$((display + 1))
  done
  Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp -noreset >/tmp/kx-xvfb-${display}.log 2>&1 &
  KX_XVFB_PID=$!
  trap 'kill "$KX_XVFB_PID" 2>/dev/null || true' EXIT
  local tries=0
  until [[ -e /tmp/.X11-unix/X${display} ]]; do
    if ! kill -0 "$KX_XVFB_PID" 2>/dev/null || ((tries++ > 100)); then
      echo "Xvfb did not start on :${display}" >&2
      cat "/tmp/kx-xvfb-${display}.log" >&2
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":${display}"
  export LIBGL_ALWAYS_SOFTWARE=1
  export GALLIUM_DRIVER=llvmpipe
}
