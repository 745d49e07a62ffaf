kx_bench(weapons wz_weapon)
