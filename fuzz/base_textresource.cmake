kx_fuzzer(base_textresource kx_base)
