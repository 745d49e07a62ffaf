kx_fuzzer(missiontitle wz_menu)
