kx_bench(wirefont wz_cockpit)
