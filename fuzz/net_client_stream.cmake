kx_fuzzer(net_client_stream wz_net)
