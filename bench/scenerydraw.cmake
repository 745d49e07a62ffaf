kx_bench(scenerydraw kx_scenery kx_scenery_test_support wz_platform)
target_compile_definitions(bench_scenerydraw PRIVATE KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
