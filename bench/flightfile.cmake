kx_bench(flightfile wz_sim wz_sim_test_support)
