kx_fuzzer(net_objectpayload wz_net)
