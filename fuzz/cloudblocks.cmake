kx_fuzzer(cloudblocks wz_weapon COVERAGE weapon)
