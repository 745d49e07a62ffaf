kx_fuzzer(cloudblocks wz_weapon)
