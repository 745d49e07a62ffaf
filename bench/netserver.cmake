kx_bench(netserver wz_net wz_net_test_support)
