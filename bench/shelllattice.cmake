kx_bench(shelllattice kx_shell)
target_sources(bench_shelllattice PRIVATE ${CMAKE_SOURCE_DIR}/shell/tests/kxshellfixture_support.cpp)
