kx_bench(shelllatticequery kx_shell)
target_sources(bench_shelllatticequery PRIVATE ${CMAKE_SOURCE_DIR}/shell/tests/kxshellsphere_support.cpp
  ${CMAKE_SOURCE_DIR}/shell/tests/kxshellblob_support.cpp)
