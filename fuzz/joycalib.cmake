kx_fuzzer(joycalib wz_app)
