kx_fuzzer(net_server_stream wz_net)
