kx_fuzzer(net_blocklist wz_net)
