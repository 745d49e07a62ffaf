kx_bench(hud wz_cockpit wz_platform)
