# wendmoor_add_fuzz(NAME SOURCES a.cpp ... LIBS x y [RUNS n])
# A fuzz target is a source defining
#   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
# that aborts (or trips a sanitizer) when a check fails. In the ordinary build
# it links with tests/fuzz/FuzzDriver.cpp, a seeded random driver, and ctest
# runs it for RUNS inputs (default 2000; keep it to a few seconds under the
# sanitizers). In the libFuzzer tree (WENDMOOR_FUZZ=ON, built by scripts/fuzz
# with clang) it links libFuzzer instead and no test is added. Either way the
# target joins `fuzz-targets` and build/<tree>/fuzz-targets.txt, which
# scripts/fuzz reads.
add_custom_target(fuzz-targets)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "")

function(wendmoor_add_fuzz name)
  cmake_parse_arguments(F "" "RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS 2000)
  endif()
  if(WENDMOOR_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzDriver.cpp)
    # The short runs look for faults; the one-second rule is scripts/fuzz's
    # to apply, since the sanitizer builds here (ThreadSanitizer above all)
    # are many times slower than the code they test.
    add_test(NAME ${name} COMMAND ${name} -runs=${F_RUNS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;WENDMOOR_FUZZ_SLOW_CALL=30;WENDMOOR_FUZZ_HANG=60")
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  # FuzzInput.h (bytes to choices) and SlowCallCheck.h (the one-second rule).
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
  add_dependencies(fuzz-targets ${name})
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${name}\n")
endfunction()
