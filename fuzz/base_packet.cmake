kx_fuzzer(base_packet kx_base)
