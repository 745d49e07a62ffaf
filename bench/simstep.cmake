kx_bench(simstep wz_sim wz_sim_test_support)
