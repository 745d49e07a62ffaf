kx_fuzzer(weaponrecord wz_weapon)
