kx_bench(netserver wz_net)
