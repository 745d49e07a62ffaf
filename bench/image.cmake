find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
# The libpng encoder and decoder come from the image tests' reference helpers.
kx_bench(image kx_image kx_image_test_support ZLIB::ZLIB PNG::PNG)
