kx_fuzzer(shellext_srf kx_shellext)
