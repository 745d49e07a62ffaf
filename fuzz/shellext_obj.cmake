kx_fuzzer(shellext_obj kx_shellext)
