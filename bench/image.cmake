find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
kx_bench(image kx_image ZLIB::ZLIB PNG::PNG)
