kx_fuzzer(gui_command kx_gui)
