kx_fuzzer(shellext_dxf kx_shellext)
