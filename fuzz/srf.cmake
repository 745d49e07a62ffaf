kx_fuzzer(srf kx_shell)
