kx_bench(simuser wz_sim wz_sim_test_support)
