# Included by the top level when NUMBRIX3_FUZZ is on: every library of the tree is built
# with libFuzzer's coverage hooks, AddressSanitizer and UBSan, so a fault anywhere under a
# fuzz target is a finding. Any sanitizer report aborts, so libFuzzer keeps the input.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "NUMBRIX3_FUZZ needs clang (configure with CC=clang CXX=clang++); no fuzz targets")
  return()
endif()
set(NUMBRIX3_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer -g)
add_compile_options(${NUMBRIX3_FUZZ_FLAGS})
add_link_options(-fsanitize=address,undefined)
set(NUMBRIX3_FUZZ_READY ON)
