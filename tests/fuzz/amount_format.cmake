# libFuzzer run over the report's number format (fuzz_amount_format.cpp). Included from this
# folder's CMakeLists.txt; like the spin edit fuzzer, it is a direct clang++ call on the standard
# C++ sources it needs, since the project may build with g++ and libFuzzer is clang's. Without
# clang or its libFuzzer runtime (Debian: libclang-rt-14-dev) the test is left out.

find_program(QUORLANE_FUZZ_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
if(NOT QUORLANE_FUZZ_CLANGXX)
    message(STATUS "Amount format fuzz test skipped: no clang++")
    return()
endif()

set(_amount_flags -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)

# A clang without the runtime fails only at link time, so link a trivial fuzzer to find out.
set(_amount_probe ${CMAKE_CURRENT_BINARY_DIR}/amount_format_probe)
file(WRITE ${_amount_probe}.cpp
    "#include <cstddef>\n#include <cstdint>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
execute_process(COMMAND ${QUORLANE_FUZZ_CLANGXX} ${_amount_flags} ${_amount_probe}.cpp -o ${_amount_probe}
                RESULT_VARIABLE _amount_probe_result OUTPUT_QUIET ERROR_QUIET)
if(NOT _amount_probe_result EQUAL 0)
    message(STATUS "Amount format fuzz test skipped: ${QUORLANE_FUZZ_CLANGXX} cannot link -fsanitize=fuzzer")
    return()
endif()

set(_core ${CMAKE_CURRENT_SOURCE_DIR}/../../core)
set(_amount_fuzzer ${CMAKE_CURRENT_BINARY_DIR}/amount_format_fuzzer)
add_custom_command(
    OUTPUT ${_amount_fuzzer}
    COMMAND ${QUORLANE_FUZZ_CLANGXX} ${_amount_flags} -I${_core}
            ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_amount_format.cpp ${_core}/amount_format.cpp
            ${_core}/regional_settings.cpp -o ${_amount_fuzzer}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_amount_format.cpp ${_core}/amount_format.cpp
            ${_core}/amount_format.h ${_core}/regional_settings.cpp ${_core}/regional_settings.h
    COMMENT "Building amount_format_fuzzer with clang++"
    VERBATIM)
# The target's name differs from the file's, which Ninja needs (a phony name may not be an output).
add_custom_target(fuzz_amount_format ALL DEPENDS ${_amount_fuzzer})

# A fixed seed and count: the same inputs on every run, so a failure is one that repeats.
add_test(NAME amount_format_fuzz
         COMMAND ${_amount_fuzzer} -seed=1 -runs=100000 -max_len=32
                 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/amount_format-
         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(amount_format_fuzz PROPERTIES TIMEOUT 600)
