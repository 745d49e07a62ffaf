# The shell lattice against CGAL's AABB tree and Side_of_triangle_mesh and against Embree's
# ray casts as the peers; CGAL and Embree are linked here only, never into the product.
# The checks' sanitizer build configures the benchmarks too, unoptimised, only to see them
# build: CGAL's notice about debug builds is of no use there. CGAL gives it at the end of
# the whole configuration, in the top folder's scope, which sees a cache entry.
set(CGAL_DO_NOT_WARN_ABOUT_CMAKE_BUILD_TYPE TRUE CACHE INTERNAL "")
find_package(CGAL REQUIRED)
find_package(embree 3 REQUIRED)
kx_bench(shelllatticepeer kx_shell kx_shell_test_support CGAL::CGAL embree)
