kx_bench(startup wz_program kx_base_test_support kx_os_test_support)
target_compile_definitions(bench_startup PRIVATE KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
