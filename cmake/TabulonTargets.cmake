# Shared build settings and the helpers every folder uses to declare its
# tests and benchmarks, so that all of them build and run the same way.

add_library(tabulon_options INTERFACE)
target_compile_features(tabulon_options INTERFACE cxx_std_20)
target_compile_options(tabulon_options INTERFACE -Wall -Wextra -Wshadow)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TABULON_FUZZ)
  target_compile_options(tabulon_options INTERFACE -Werror)
  # GCC 12 at -O3 reports overlapping copies inside std::string's own
  # concatenation that cannot happen (a known false positive of that release).
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tabulon_options INTERFACE -Wno-restrict)
  endif()
endif()

# Without GoogleTest (a machine set up by `make run`, which installs only what building and
# running need) the program builds without its test programs; `make test` installs it.
find_package(GTest)
if(GTest_FOUND)
  include(GoogleTest)
else()
  message(STATUS "GoogleTest not found: the test programs are not built (make test installs it)")
endif()

# tabulon_add_library(name SOURCES ... [LINKS ...])
function(tabulon_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE tabulon_options)
endfunction()

# tabulon_add_test(name SOURCES ... [LINKS ...]): one GoogleTest executable
# whose cases ctest discovers one by one; runs in its own source folder so
# tests can name their test data relative to it.
function(tabulon_add_test name)
  if(NOT GTest_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main tabulon_options)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# tabulon_add_benchmark(name SOURCES ... [LINKS ...] [ARGS ...]): built with
# the rest, run by `make bench` through the `bench` target.
set_property(GLOBAL PROPERTY TABULON_BENCHMARKS "")
function(tabulon_add_benchmark name)
  if(NOT TABULON_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;ARGS" ${ARGN})
  # `make bench` installs the library; a build for running only goes without the benchmarks.
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark tabulon_options)
  set_property(GLOBAL APPEND PROPERTY TABULON_BENCHMARKS ${name})
  set_property(GLOBAL PROPERTY TABULON_BENCH_ARGS_${name} "${ARG_ARGS}")
endfunction()

# tabulon_add_fuzzer(name SOURCES ... [LINKS ...]): only in a TABULON_FUZZ
# build made with clang.
function(tabulon_add_fuzzer name)
  if(NOT TABULON_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} tabulon_options)
endfunction()

function(tabulon_finish_benchmarks)
  get_property(benches GLOBAL PROPERTY TABULON_BENCHMARKS)
  set(commands COMMAND ${CMAKE_COMMAND} -E echo "Benchmarks:")
  foreach(b IN LISTS benches)
    get_property(args GLOBAL PROPERTY TABULON_BENCH_ARGS_${b})
    list(APPEND commands COMMAND $<TARGET_FILE:${b}> ${args})
  endforeach()
  add_custom_target(bench ${commands} DEPENDS ${benches} USES_TERMINAL
                    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
