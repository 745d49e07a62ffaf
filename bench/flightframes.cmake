kx_bench(flightframes wz_simdraw wz_sim kx_base_test_support)
target_compile_definitions(bench_flightframes PRIVATE KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
