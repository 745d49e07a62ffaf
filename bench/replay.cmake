kx_bench(replay wz_sim wz_sim_test_support)
