kx_bench(trails wz_world)
