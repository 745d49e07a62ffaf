kx_fuzzer(s2d kx_shell)
