kx_fuzzer(shellext_off kx_shellext)
