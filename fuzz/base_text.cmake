kx_fuzzer(base_text kx_base)
