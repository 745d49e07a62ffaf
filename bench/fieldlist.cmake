kx_bench(fieldlist wz_dialogs)
