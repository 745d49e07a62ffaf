kx_bench(netrunmode wz_net wz_net_test_support)
