kx_fuzzer(net_cutter wz_net)
