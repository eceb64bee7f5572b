# Every library is built with libFuzzer's coverage and the address and undefined-behaviour
# sanitizers, which stop at the first fault so that the fuzzer reports it.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
# clang 14 cannot assemble coroutines built with both coverage and AddressSanitizer ("Cannot
# represent a difference across sections"): the coroutines, all named *Async, go without coverage.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                    -fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/coverage-ignorelist.txt)
add_link_options(-fsanitize=address,undefined)
