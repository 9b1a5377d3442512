# SPDX-License-Identifier: MIT
# Decides which of the optional parts are built: the tests, the benchmark,
# the fuzzer and the API reference. A part that is asked for but whose dependencies are not on
# this machine is switched off for this configuration, with a line that says
# what is missing; with MENSURO_REQUIRE_ALL that is an error instead. The
# libraries and the program never depend on any of this.

# mensuro_part_missing(VARIABLE NAME WHAT): NAME cannot be built, WHAT tells why.
macro(mensuro_part_missing variable name what)
  if(MENSURO_REQUIRE_ALL)
    message(FATAL_ERROR "Mensuro: the ${name} cannot be built: ${what}")
  endif()
  message(NOTICE "Mensuro: the ${name} are off: ${what}")
  # A normal variable over the cached option: a later configuration, once
  # the dependency is installed, builds the part again.
  set(${variable} OFF)
endmacro()

macro(mensuro_part_report variable name)
  if(${variable})
    message(STATUS "Mensuro: the ${name} are on")
  elseif(NOT ${variable}_MISSING)
    message(STATUS "Mensuro: the ${name} are off (-D${variable}=ON builds them)")
  endif()
endmacro()

# Tests: GoogleTest, Xlib with XTest for the real X input, Xvfb, which the
# GUI tests start for themselves, xclip, which serves their pastes, and
# abigail-tools' abidw and abidiff, which compare the shared libraries' ABI
# with the baseline in abi/, and GMP's C++ rationals, in which the
# definitions test evaluates each unit's definition exactly.
if(MENSURO_BUILD_TESTS)
  find_package(GTest QUIET)
  pkg_check_modules(GMPXX QUIET IMPORTED_TARGET gmpxx)
  find_package(X11 QUIET)
  find_program(MENSURO_XVFB Xvfb)
  find_program(MENSURO_XCLIP xclip)
  find_program(MENSURO_ABIDW abidw)
  find_program(MENSURO_ABIDIFF abidiff)
  set(_mensuro_missing "")
  if(NOT GTest_FOUND)
    list(APPEND _mensuro_missing "GoogleTest (Debian: googletest libgtest-dev)")
  endif()
  if(NOT X11_FOUND OR NOT X11_XTest_FOUND)
    list(APPEND _mensuro_missing "Xlib and XTest (Debian: libx11-dev libxtst-dev)")
  endif()
  if(NOT MENSURO_XVFB)
    list(APPEND _mensuro_missing "Xvfb (Debian: xvfb)")
  endif()
  if(NOT MENSURO_XCLIP)
    list(APPEND _mensuro_missing "xclip (Debian: xclip)")
  endif()
  if(NOT MENSURO_ABIDW OR NOT MENSURO_ABIDIFF)
    list(APPEND _mensuro_missing "abidw and abidiff (Debian: abigail-tools)")
  endif()
  if(NOT GMPXX_FOUND)
    list(APPEND _mensuro_missing "GMP's C++ interface (Debian: libgmp-dev)")
  endif()
  if(_mensuro_missing)
    list(JOIN _mensuro_missing ", " _mensuro_missing)
    set(MENSURO_BUILD_TESTS_MISSING ON)
    mensuro_part_missing(MENSURO_BUILD_TESTS tests "missing ${_mensuro_missing}")
  endif()
endif()

# Benchmark: Google Benchmark, and udunits2, which it measures beside the
# unit system (Debian's libudunits2-dev has no pkg-config file).
if(MENSURO_BUILD_BENCH)
  find_package(benchmark QUIET)
  pkg_check_modules(UDUNITS2 QUIET IMPORTED_TARGET udunits2)
  if(NOT UDUNITS2_FOUND)
    find_path(UDUNITS2_INCLUDE_DIR udunits2.h PATH_SUFFIXES udunits2)
    find_library(UDUNITS2_LIBRARY udunits2)
  endif()
  set(_mensuro_missing "")
  if(NOT benchmark_FOUND)
    list(APPEND _mensuro_missing "Google Benchmark (Debian: libbenchmark-dev)")
  endif()
  if(NOT UDUNITS2_FOUND AND (NOT UDUNITS2_INCLUDE_DIR OR NOT UDUNITS2_LIBRARY))
    list(APPEND _mensuro_missing "udunits2 (Debian: libudunits2-dev)")
  endif()
  if(_mensuro_missing)
    list(JOIN _mensuro_missing ", " _mensuro_missing)
    set(MENSURO_BUILD_BENCH_MISSING ON)
    mensuro_part_missing(MENSURO_BUILD_BENCH benchmarks "missing ${_mensuro_missing}")
  endif()
endif()

# Fuzzer: clang with libFuzzer.
if(MENSURO_BUILD_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(MENSURO_BUILD_FUZZ_MISSING ON)
  mensuro_part_missing(MENSURO_BUILD_FUZZ "fuzz targets"
    "they need clang with libFuzzer, the compiler is '${CMAKE_CXX_COMPILER_ID}'; configure a fresh build directory with CC=clang CXX=clang++, as scripts/fuzz does")
endif()

# API reference: Doxygen.
if(MENSURO_BUILD_DOCS)
  find_package(Doxygen QUIET)
  if(NOT TARGET Doxygen::doxygen)
    set(MENSURO_BUILD_DOCS_MISSING ON)
    mensuro_part_missing(MENSURO_BUILD_DOCS "API reference pages" "missing Doxygen (Debian: doxygen)")
  endif()
endif()

mensuro_part_report(MENSURO_BUILD_TESTS tests)
mensuro_part_report(MENSURO_BUILD_BENCH benchmarks)
mensuro_part_report(MENSURO_BUILD_FUZZ "fuzz targets")
mensuro_part_report(MENSURO_BUILD_DOCS "API reference pages")
unset(_mensuro_missing)
