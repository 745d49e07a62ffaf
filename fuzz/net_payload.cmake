kx_fuzzer(net_payload wz_net)
