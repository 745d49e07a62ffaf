kx_fuzzer(panelfile wz_cockpit)
