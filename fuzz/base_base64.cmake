kx_fuzzer(base_base64 kx_base)
