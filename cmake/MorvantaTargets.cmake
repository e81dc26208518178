# Helpers that give every target of ours the same flags.

add_library(morvanta_flags INTERFACE)
target_compile_options(morvanta_flags INTERFACE -Wall -Wextra -Werror)
# GCC 12 at -O3 reports false -Wrestrict overlaps inside std::string's operator+
# (GCC bug 105329); later compilers keep the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(morvanta_flags INTERFACE -Wno-restrict)
endif()
target_include_directories(morvanta_flags INTERFACE ${CMAKE_SOURCE_DIR}/src)
if(MORVANTA_SANITIZE STREQUAL "address")
  # GCC 12 reports false "maybe-uninitialized" under the sanitizers' instrumentation (std::regex,
  # std::function, out-parameters): the plain build keeps the warning.
  target_compile_options(morvanta_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -Wno-maybe-uninitialized)
  target_link_options(morvanta_flags INTERFACE -fsanitize=address,undefined)
elseif(MORVANTA_SANITIZE STREQUAL "thread")
  target_compile_options(morvanta_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer -Wno-maybe-uninitialized)
  target_link_options(morvanta_flags INTERFACE -fsanitize=thread)
endif()

# morvanta_library(NAME DIR [DEPS...]): a static library of every .cpp under DIR.
# A layer gets its library with its first source, not before.
function(morvanta_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "morvanta_library(${name}): no .cpp under ${dir}")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC morvanta_flags ${ARGN})
endfunction()

# morvanta_test(NAME DIR LIBS...): one GoogleTest executable of every .cpp under DIR.
function(morvanta_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MORVANTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# morvanta_bench(NAME DIR LIBS...): one Google Benchmark executable of every .cpp under DIR.
function(morvanta_bench name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/bench/common/CountingAllocator.cpp
                 ${CMAKE_SOURCE_DIR}/bench/common/BenchMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE MORVANTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
