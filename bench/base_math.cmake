find_package(Eigen3 REQUIRED NO_MODULE)
kx_bench(base_math kx_base Eigen3::Eigen)
