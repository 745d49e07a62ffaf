kx_fuzzer(shellformats kx_shell)
