kx_fuzzer(net_combatpayload wz_net)
