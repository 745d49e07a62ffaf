# Sourced by the test scripts: starts an Xvfb server on a display that it picks itself (so
# several test runs on one machine never collide), exports DISPLAY and the Mesa
# software-renderer settings, and stops the server when the calling shell exits. The screen
# is as large as the window tests' table of places (platform/tests/x11_support.h, which
# names the same size): every window test program has its own rectangle on it. A caller
# that needs a display of its own for one program may name a smaller screen
# ("kx_start_xvfb 1024x768x24").

kx_start_xvfb() {
  local screen=${1:-8192x6144x24} fd_file log
  fd_file=$(mktemp /tmp/kx-xvfb-display.XXXXXX)
  log=${fd_file}.log
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fd_file" >"$log" 2>&1 &
  KX_XVFB_PID=$!
  # The software renderer compiles each shader variant that a frame draws with, seconds of
  # processor time under the sanitizers, and every window test program draws with the same
  # few: they keep the compiled variants for the run in a folder of its own (never in
  # ~/.cache), where the first program that needs one writes it and the others read it. A
  # nested call (a scenario that needs a display of its own) shares the caller's folder.
  local own_cache=
  if [[ -z "${MESA_SHADER_CACHE_DIR:-}" ]]; then
    own_cache=$(mktemp -d /tmp/kx-shader-cache.XXXXXX)
    export MESA_SHADER_CACHE_DIR=$own_cache
  fi
  trap 'kill "$KX_XVFB_PID" 2>/dev/null || true; rm -f "'"$fd_file"'" "'"$log"'"; [[ -z "'"$own_cache"'" ]] || rm -rf "'"$own_cache"'"' EXIT
  local tries=0
  until [[ -s "$fd_file" ]]; do
    if ! kill -0 "$KX_XVFB_PID" 2>/dev/null || ((tries++ > 200)); then
      echo "Xvfb did not start" >&2
      cat "$log" >&2
      return 1
    fi
    sleep 0.05
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$fd_file")"
  export LIBGL_ALWAYS_SOFTWARE=1
  export GALLIUM_DRIVER=llvmpipe
  # The software renderer draws on the test's own thread (the window tests run side by side,
  # and renderer threads would only contend for the same cores).
  export LP_NUM_THREADS=0
  unset MESA_SHADER_CACHE_DISABLE
}
