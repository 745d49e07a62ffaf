kx_bench(choosers wz_dialogs)
target_compile_definitions(bench_choosers PRIVATE KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
