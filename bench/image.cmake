find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
kx_bench(image kx_image ZLIB::ZLIB PNG::PNG)
# The libpng encoder and decoder come from the image tests' reference helpers.
target_sources(bench_image PRIVATE ${CMAKE_SOURCE_DIR}/image/tests/image_support.cpp)
target_compile_definitions(bench_image PRIVATE KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
