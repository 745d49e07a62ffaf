kx_bench(choosers wz_dialogs)
