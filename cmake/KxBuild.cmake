# Build conventions shared by every folder.
#
#   kx_library(<target> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
#     A static library of every *.cpp in the calling folder (an interface library while
#     the folder has headers only), with the repository root on the include path so that
#     headers are included as "base/kxarray.h". The folder's tests/<name>_support.cpp (the
#     helpers and fixtures its tests share) become the static library <target>_test_support,
#     built once; it links the test support libraries of the folder's dependencies, so a
#     test of shell/ can use the helpers of base/tests/. Each tests/<name>_test.cpp becomes
#     the CTest test <target>_<name>; the files are linked, with the library, its test
#     support and GoogleTest, into a few test programs per folder, and each test runs the
#     tests of its own file in a process of its own (kx_library_tests below). Test names
#     ending in _mt_test use threads: they are also built in the ThreadSanitizer build.
#     Names ending in _x11_test open a window: they need the DISPLAY that the test command
#     provides. tests/data/ is reachable through KX_TEST_DATA_DIR.
#
#   kx_test_link(<target> <libraries>)
#     Links test-only references (zlib, libpng and the like) into the folder's tests and
#     its test support library.
#
#   kx_test_lock(<lock> <tests>)
#     Makes those of the named tests that the build has hold the CTest resource lock <lock>,
#     beside the locks they hold already: no two tests holding one lock run at the same time.
#     The window tests share one X server, and locks keep them apart where that matters.
#     x11_clipboard: the tests that own or paste the server's clipboard. x11_font_sets: the
#     tests that wait on the server's answers under a time limit, and the tests that open
#     the system font's font sets. x11_pointer_keyboard: the tests that move the server's
#     pointer or keyboard focus.
#
# Test code (test programs, test support, fuzz replays, benchmarks) is compiled with the
# build type's flags followed by KX_TEST_COMPILE_OPTIONS: the test command compiles the
# sanitizer build's libraries with -O1, for fast tests, and the test code with -O0,
# which compiles GoogleTest's expansions in a third of the time. The test programs and the
# test support libraries include GoogleTest's header precompiled (kx_gtest_code). In a
# build of the threaded tests only (KX_THREAD_TESTS_ONLY) the libraries are built only as far
# as those tests link them, and, given KX_THREAD_TESTS_LINKED, only their files that those
# tests' programs link (kx_linked_sources).

set(KX_WARNINGS -Wall -Wextra)
# Test files compiled as one unit in a folder's test program: 1, each file alone, unless the
# folder sets a batch size before kx_library (see kx_test_program). Its window tests are
# batched too where it also sets KX_TEST_BATCH_WINDOW_TESTS.
set(KX_TEST_BATCH_SIZE 1)
set(KX_TEST_BATCH_WINDOW_TESTS OFF)
# Library files compiled as one unit: 1, each file alone, unless the folder sets a batch size
# before kx_library (see kx_library_batches); KX_LIBRARY_BATCHES=OFF compiles them one by one
# in every folder (both builds of the test command must agree: the ThreadSanitizer build
# takes the batches that the sanitizer build's thread tests linked).
set(KX_LIBRARY_BATCH_SIZE 1)
set(KX_TEST_SUPPORT_ALONE)
option(KX_LIBRARY_BATCHES "Compile each folder's library files in batches of its KX_LIBRARY_BATCH_SIZE" ON)
set(KX_TEST_COMPILE_OPTIONS "" CACHE STRING
  "Compile options of the tests, test support, fuzz replays and benchmarks, after the build type's (e.g. -O0)")

# Warnings and KX_TEST_COMPILE_OPTIONS for a target of test code.
function(kx_test_code target)
  target_compile_options(${target} PRIVATE ${KX_WARNINGS} ${KX_TEST_COMPILE_OPTIONS})
endfunction()

# kx_test_code for a target that uses GoogleTest (test programs and test support): its files
# also include GoogleTest's header precompiled, once for the whole build in kx_test_pch,
# before their first line. Parsing that header was a third of compiling a small test. ccache
# caches the precompiled header and the files that use it under the sloppiness below (the
# header's bytes are taken from the cache too, so the builds of other clones hit as well).
function(kx_gtest_code target)
  kx_test_code(${target})
  if(NOT TARGET kx_test_pch)
    set(pch_source ${CMAKE_BINARY_DIR}/kx_test_pch.cpp)
    file(WRITE ${pch_source} "// The target that precompiles GoogleTest's header for every test program.\n")
    add_library(kx_test_pch OBJECT EXCLUDE_FROM_ALL ${pch_source})
    kx_test_code(kx_test_pch)
    target_link_libraries(kx_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(kx_test_pch PRIVATE <gtest/gtest.h>)
    kx_pch_launcher(kx_test_pch)
  endif()
  target_precompile_headers(${target} REUSE_FROM kx_test_pch)
  kx_pch_launcher(${target})
endfunction()

# ccache takes a precompiled header, and files that include one, only when it may ignore the
# macros defined on the command line and the time macros; with GCC, -fpch-preprocess names the
# header in the preprocessed text that ccache hashes when its direct mode misses, and clang's
# header must not record the time it was made.
function(kx_pch_launcher target)
  if(KX_CCACHE)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${KX_CCACHE})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# lld, where the compiler can use it, links the big sanitizer programs in about half the CPU
# time of the default linker (a folder's test program: 2.5 CPU-seconds instead of 4.5).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KX_HAVE_LLD)
if(KX_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(KX_SANITIZE)
  set(KX_SANITIZE_FLAGS -fsanitize=${KX_SANITIZE} -fno-omit-frame-pointer)
  if(KX_SANITIZE MATCHES "undefined")
    list(APPEND KX_SANITIZE_FLAGS -fno-sanitize-recover=undefined)
  endif()
  add_compile_options(${KX_SANITIZE_FLAGS})
  add_link_options(-fsanitize=${KX_SANITIZE})
endif()

# The libraries under fuzz need the fuzzer's coverage instrumentation (edge counters and
# comparison tracing) too: every library, unless KX_FUZZ_COVERAGE names the folders whose
# libraries get it (kx_fuzz_coverage). The fuzzer's own cost per input grows with the number
# of counters an input touches, so a harness whose set-up runs much of the product fuzzes
# faster in a build that counts only the code it tests; the sanitizers stay everywhere.
set(KX_FUZZ_COVERAGE "" CACHE STRING "Folders whose libraries the libFuzzer build instruments for coverage; empty for all")
if(KX_LIBFUZZER AND NOT KX_FUZZ_COVERAGE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Instruments the calling folder's library <target> for coverage where the libFuzzer build
# counts only the folders in KX_FUZZ_COVERAGE and this is one of them. The inline and
# template code of the other folders' classes and of the standard library that its files
# compile stays out (kx_fuzz_coverage_ignore_list): the linker keeps one copy of such a
# function for the whole program, and an instrumented copy would count, and slow down,
# the other folders' hot loops.
function(kx_fuzz_coverage target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(KX_LIBFUZZER AND folder IN_LIST KX_FUZZ_COVERAGE)
    kx_fuzz_coverage_ignore_list(list)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${list})
  endif()
endfunction()

# Sets <list_var> to the coverage ignore list of the folders outside KX_FUZZ_COVERAGE, made
# once: a pattern for the mangled names of the members of every class their headers define,
# and the standard library's. The file's name holds a digest of its text, so that a changed
# list changes the compile lines that name it (and ccache's keys).
function(kx_fuzz_coverage_ignore_list list_var)
  get_property(list GLOBAL PROPERTY KX_FUZZ_COVERAGE_IGNORE_LIST)
  if(NOT list)
    set(text "# Made by kx_fuzz_coverage_ignore_list (cmake/KxBuild.cmake).\n")
    foreach(prefix _ZNSt _ZNKSt _ZSt _ZNSa _ZNKSa _ZN9__gnu_cxx _ZNK9__gnu_cxx)
      string(APPEND text "fun:${prefix}*\n")
    endforeach()
    set(names)
    foreach(other IN LISTS KX_FOLDERS)
      if(NOT other IN_LIST KX_FUZZ_COVERAGE)
        file(GLOB headers ${CMAKE_SOURCE_DIR}/${other}/*.h)
        foreach(header IN LISTS headers)
          file(STRINGS ${header} lines REGEX "^(class|struct) [A-Za-z_][A-Za-z0-9_]*( final)?( [:{].*)?$")
          foreach(line IN LISTS lines)
            string(REGEX REPLACE "^(class|struct) ([A-Za-z0-9_]+).*" "\\2" name "${line}")
            list(APPEND names ${name})
          endforeach()
        endforeach()
      endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    foreach(name IN LISTS names)
      string(LENGTH ${name} length)
      string(APPEND text "fun:_ZN${length}${name}*\nfun:_ZNK${length}${name}*\n")
    endforeach()
    string(MD5 digest "${text}")
    set(list ${CMAKE_BINARY_DIR}/fuzz-coverage-ignore-${digest}.txt)
    file(CONFIGURE OUTPUT ${list} CONTENT "${text}" @ONLY)
    set_property(GLOBAL PROPERTY KX_FUZZ_COVERAGE_IGNORE_LIST ${list})
  endif()
  set(${list_var} ${list} PARENT_SCOPE)
endfunction()

# use_tls=0: the leak check at exit does not scan thread-local blocks. The window tests load
# the GL driver with the dynamic loader, and scanning the thread-local blocks that the loader
# had handed to it crashed LeakSanitizer's tracer now and then after every test had passed.
# Scanning less can only report more, never hide a leak: our own thread-local buffers are
# freed before the check runs.
set(KX_TEST_ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0:use_tls=0"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")

# Sets a test's labels, time limit and environment: KX_TEST_ENVIRONMENT and a home directory
# of the test's own below the build folder. What the code under test writes to the user's
# directory (the error file, settings) then lands neither in the developer's home nor in a
# file that tests running in parallel share and truncate for each other.
function(kx_test_properties test labels timeout)
  set(home ${CMAKE_BINARY_DIR}/test-home/${test})
  file(MAKE_DIRECTORY ${home})
  set_tests_properties(${test} PROPERTIES
    LABELS "${labels}" TIMEOUT ${timeout} ENVIRONMENT "${KX_TEST_ENVIRONMENT};HOME=${home}")
endfunction()

function(kx_library target)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  kx_library_batches(${target} sources)
  kx_linked_sources(${target} sources)
  if(sources)
    if(KX_THREAD_TESTS_ONLY)
      add_library(${target} STATIC EXCLUDE_FROM_ALL ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${KX_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    kx_fuzz_coverage(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC_DEPS})
  endif()
  if(KX_BUILD_TESTS OR KX_BUILD_BENCH OR KX_LIBFUZZER)  # harnesses may link a folder's fixtures too
    kx_test_support(${target} ${ARG_PUBLIC_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
  if(KX_BUILD_TESTS)
    kx_library_tests(${target})
  endif()
endfunction()

# Replaces, in the list variable <sources_var> of the library <target>'s files, each run of
# KX_LIBRARY_BATCH_SIZE files (in the order of their names) by one batch file,
# <target>_batch<n>.cpp in the build folder, that includes them by their paths from the
# repository root, so that a batch reads the same in every clone and ccache shares it. A
# batch parses the headers and emits the inline and template code that its files share
# once, not once per file. A folder whose library files keep their file-local names
# (anonymous namespaces, static functions, macros, using-declarations) apart sets the size
# before kx_library; 1, or -DKX_LIBRARY_BATCHES=OFF, compiles every file alone. A new file
# in the folder reruns the configuration (CONFIGURE_DEPENDS), which makes the batches anew;
# file(CONFIGURE) leaves a batch whose text is unchanged untouched.
function(kx_library_batches target sources_var)
  kx_source_batches(${target} ${sources_var} ${KX_LIBRARY_BATCH_SIZE})
  set(${sources_var} ${${sources_var}} PARENT_SCOPE)
endfunction()

# Replaces, in the list variable <sources_var> of <target>'s files, each run of <size> files
# by one batch file <target>_batch<n>.cpp in the build folder (kx_library_batches). Nothing
# changes for a size below 2 or with KX_LIBRARY_BATCHES=OFF.
function(kx_source_batches target sources_var size)
  set(sources ${${sources_var}})
  list(LENGTH sources count)
  if(NOT KX_LIBRARY_BATCHES OR size LESS 2 OR count LESS 2)
    return()
  endif()
  set(batches)
  set(number 0)
  while(sources)
    set(includes "")
    foreach(index RANGE 1 ${size})
      if(sources)
        list(POP_FRONT sources source)
        file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${source})
        string(APPEND includes "#include \"${path}\"\n")
      endif()
    endforeach()
    set(batch ${CMAKE_CURRENT_BINARY_DIR}/${target}_batch${number}.cpp)
    file(CONFIGURE OUTPUT ${batch} CONTENT
      "// Files of ${target} compiled as one unit (kx_source_batches).\n${includes}" @ONLY)
    list(APPEND batches ${batch})
    math(EXPR number "${number} + 1")
  endwhile()
  set(${sources_var} ${batches} PARENT_SCOPE)
endfunction()

# <library>_test_support from the calling folder's tests/*_support.cpp, when it has any; built
# only for the tests and benchmarks that link it.
# The global property KX_TEST_SUPPORT_<library> lists what a test of <library> links for
# its helpers: this library and the test support of every dependency.
function(kx_test_support library)
  set(support)
  foreach(dep IN LISTS ARGN)
    get_property(dep_support GLOBAL PROPERTY KX_TEST_SUPPORT_${dep})
    list(APPEND support ${dep_support})
  endforeach()
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_support.cpp)
  # In batches as the folder's test files, whose helper names they keep apart too, but for
  # the files named in KX_TEST_SUPPORT_ALONE: a file that replaces a global function (such
  # as operator new) must stay an archive member of its own, linked only where it is used.
  set(alone)
  foreach(name IN LISTS KX_TEST_SUPPORT_ALONE)
    list(APPEND alone ${CMAKE_CURRENT_SOURCE_DIR}/tests/${name})
  endforeach()
  if(alone)
    list(REMOVE_ITEM helpers ${alone})
  endif()
  kx_source_batches(${library}_test_support helpers ${KX_TEST_BATCH_SIZE})
  list(APPEND helpers ${alone})
  kx_linked_sources(${library}_test_support helpers)
  if(helpers)
    set(support_target ${library}_test_support)
    add_library(${support_target} STATIC EXCLUDE_FROM_ALL ${helpers})
    kx_gtest_code(${support_target})
    target_compile_definitions(${support_target} PRIVATE
      KX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_libraries(${support_target} PUBLIC ${library} ${support} GTest::gtest GTest::gmock)
    set(support ${support_target})
  endif()
  list(REMOVE_DUPLICATES support)
  set_property(GLOBAL PROPERTY KX_TEST_SUPPORT_${library} ${support})
endfunction()

# The tests of the calling folder: each tests/<name>_test.cpp is compiled as the object
# library <library>_<name> and registered as the CTest test <library>_<name>. The files
# of one kind (plain, _mt_test, _x11_test) are linked into one program per folder,
# <library>_tests, <library>_mt_tests or <library>_x11_tests (kx_test_program), which each
# test runs for the tests of its own file only (base/tests/kxtestmain.cpp). A file that
# defines its own main or adds a global test environment (state for the whole process) is
# its own program <library>_<name>, as before. A <name>_slow_test.cpp carries the label slow:
# the test command leaves it out, scripts/nightly.sh runs it.
function(kx_library_tests library)
  if(KX_THREAD_TESTS_ONLY)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_mt_test.cpp)
  else()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  endif()
  get_property(support GLOBAL PROPERTY KX_TEST_SUPPORT_${library})
  set(test_targets)
  foreach(test_source IN LISTS tests)
    get_filename_component(name ${test_source} NAME_WE)
    set(test_target ${library}_${name})
    file(STRINGS ${test_source} own_process REGEX "^int main\\(|AddGlobalTestEnvironment")
    if(own_process)
      list(APPEND test_targets ${test_target})
      add_executable(${test_target} ${test_source})
      target_link_libraries(${test_target} PRIVATE GTest::gtest_main)
      add_test(NAME ${test_target} COMMAND ${test_target})
    else()
      if(name MATCHES "_mt_test$")
        set(program ${library}_mt_tests)
      elseif(name MATCHES "_x11_test$")
        set(program ${library}_x11_tests)
      else()
        set(program ${library}_tests)
      endif()
      if(NOT TARGET ${program})
        kx_test_program(${program} ${library} ${support})
        list(APPEND test_targets ${program})
      endif()
      target_sources(${program} PRIVATE ${test_source})
      add_test(NAME ${test_target} COMMAND ${program} --kx_test_file=${name}.cpp)
    endif()
    set(labels ${library})
    if(name MATCHES "_mt_test$")
      list(APPEND labels threads)
    endif()
    if(name MATCHES "_x11_test$")
      list(APPEND labels x11)
    endif()
    if(name MATCHES "_slow_test$")  # whole shows and long flights: the nightly run's, not the test command's
      list(APPEND labels slow)
    endif()
    kx_test_properties(${test_target} "${labels}" 900)
  endforeach()
  foreach(test_target IN LISTS test_targets)
    kx_record_linked(${test_target})
    kx_gtest_code(${test_target})
    target_compile_definitions(${test_target} PRIVATE
      KX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_libraries(${test_target} PRIVATE ${library} ${support} GTest::gtest GTest::gmock)
  endforeach()
  set_property(GLOBAL PROPERTY KX_TESTS_${library} ${test_targets})
endfunction()

# The library files that the thread tests' programs link, for a build of those tests only.
# lld writes, at each link of a thread test program in a build with every test, which archive
# members it took (--why-extract) into kx_thread_tests_linked/ of that build. A build of the
# thread tests only, configured with KX_THREAD_TESTS_LINKED naming that build folder, reads
# those lists and compiles only the files named there: the same programs, without the library
# files that no thread test reaches (a third of them). A new file that the thread tests need
# is in the lists once the build with every test has linked them again, as the test command
# does before it configures the ThreadSanitizer build.
set(KX_LINKED_DIR ${CMAKE_BINARY_DIR}/kx_thread_tests_linked)

# Records, in a build with every test, which archive members the program <test_target> links,
# when it is a thread test program and the linker is lld.
function(kx_record_linked test_target)
  if(KX_HAVE_LLD AND NOT KX_THREAD_TESTS_ONLY AND test_target MATCHES "_mt_tests?$")
    file(MAKE_DIRECTORY ${KX_LINKED_DIR})
    target_link_options(${test_target} PRIVATE -Wl,--why-extract=${KX_LINKED_DIR}/${test_target}.txt)
  endif()
endfunction()

# Keeps, in the list variable <sources_var> of the static library <target>'s sources, only the
# files that the lists of KX_THREAD_TESTS_LINKED name; every file in other builds, without
# lists, or for a library of which no thread test links a file (no such library is built).
function(kx_linked_sources target sources_var)
  if(NOT KX_THREAD_TESTS_ONLY OR NOT KX_THREAD_TESTS_LINKED)
    return()
  endif()
  get_property(read GLOBAL PROPERTY KX_LINKED_READ)
  if(NOT read)
    set_property(GLOBAL PROPERTY KX_LINKED_READ ON)
    file(GLOB lists ${KX_THREAD_TESTS_LINKED}/kx_thread_tests_linked/*.txt)
    if(NOT lists)
      message(WARNING "No thread test links are recorded in ${KX_THREAD_TESTS_LINKED}: every library file is compiled")
    endif()
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lists})
    foreach(list_file IN LISTS lists)
      # Each line: the file that refers, the member taken ("dir/lib<target>.a(<file>.o)"), a symbol.
      set(member_pattern "^[^\t]*\t[^\t]*lib([A-Za-z0-9_]+)\\.a\\(([^)]+)\\.o\\)\t")
      file(STRINGS ${list_file} members REGEX "${member_pattern}")
      foreach(line IN LISTS members)
        string(REGEX MATCH "${member_pattern}" member "${line}")
        set_property(GLOBAL APPEND PROPERTY KX_LINKED_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
      endforeach()
    endforeach()
    set_property(GLOBAL PROPERTY KX_LINKED_ANY "${lists}")
  endif()
  get_property(any GLOBAL PROPERTY KX_LINKED_ANY)
  if(NOT any)
    return()
  endif()
  get_property(linked GLOBAL PROPERTY KX_LINKED_${target})
  if(NOT linked)
    return()
  endif()
  set(kept)
  foreach(source IN LISTS ${sources_var})
    get_filename_component(name ${source} NAME)
    if(name IN_LIST linked)
      list(APPEND kept ${source})
    endif()
  endforeach()
  if(NOT kept)  # the lists name other units (batches against single files): take them all
    message(WARNING "The thread test links name none of ${target}'s compile units: every one is compiled")
    return()
  endif()
  set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()

# A test program of several test files, with the main that runs the tests of one file
# (kx_test_main). Its files are compiled in batches of KX_TEST_BATCH_SIZE (CMake's unity
# build): a batch parses the headers and emits the inline and template code that its
# files share once, not once per file. A folder whose test files keep their helpers apart
# by their names, even in their anonymous namespaces, sets KX_TEST_BATCH_SIZE (8) before
# kx_library; in the others, files give their helpers the same names. Window tests are
# compiled one by one (in many folders each names its own window "title") unless the folder
# also sets KX_TEST_BATCH_WINDOW_TESTS (ON).
function(kx_test_program program)
  if(NOT TARGET kx_test_main)
    add_library(kx_test_main OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/base/tests/kxtestmain.cpp)
    kx_gtest_code(kx_test_main)
    target_link_libraries(kx_test_main PRIVATE GTest::gtest kx_base)
  endif()
  add_executable(${program} $<TARGET_OBJECTS:kx_test_main>)
  target_link_libraries(${program} PRIVATE kx_base)  # the main fixes the parallel task count
  if(KX_TEST_BATCH_SIZE GREATER 1 AND (KX_TEST_BATCH_WINDOW_TESTS OR NOT program MATCHES "_x11_tests$"))
    set_target_properties(${program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KX_TEST_BATCH_SIZE})
    if(program MATCHES "_x11_tests$")
      # X11's macro CurrentTime (0L) would rename the simulation's CurrentTime() in every file
      # of the batch after the first one that includes the X headers; a window test that
      # needs X's current time names it x11CurrentTime (platform/tests/x11_support.h).
      set_property(TARGET ${program} PROPERTY UNITY_BUILD_CODE_AFTER_INCLUDE "#undef CurrentTime")
    endif()
  endif()
endfunction()

# Extra libraries for the tests and the test support of the calling folder (reference codecs
# and the like); call after kx_library.
function(kx_test_link library)
  if(TARGET ${library}_test_support)
    target_link_libraries(${library}_test_support PUBLIC ${ARGN})
  endif()
  get_property(test_targets GLOBAL PROPERTY KX_TESTS_${library})
  foreach(test_target IN LISTS test_targets)
    target_link_libraries(${test_target} PRIVATE ${ARGN})
  endforeach()
endfunction()

# Resource lock <lock> for those of the named tests that this build has; see above.
function(kx_test_lock lock)
  foreach(test IN LISTS ARGN)
    if(TEST ${test})
      set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK ${lock})
    endif()
  endforeach()
endfunction()
