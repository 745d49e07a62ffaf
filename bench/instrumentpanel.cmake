kx_bench(instrumentpanel wz_cockpit wz_platform)
target_compile_definitions(bench_instrumentpanel PRIVATE KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
