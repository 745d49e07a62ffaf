kx_fuzzer(net_history wz_net)
