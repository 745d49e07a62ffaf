kx_fuzzer(net_client_stream wz_net wz_sim_test_support COVERAGE net vehicle)
