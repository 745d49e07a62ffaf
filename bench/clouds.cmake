kx_bench(clouds wz_weapon kx_base_test_support kx_render_test_support wz_platform)
target_compile_definitions(bench_clouds PRIVATE KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
