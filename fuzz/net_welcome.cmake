kx_fuzzer(net_welcome wz_net)
