kx_fuzzer(weaponblocks wz_weapon)
