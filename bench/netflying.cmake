kx_bench(netflying wz_net wz_net_test_support)
