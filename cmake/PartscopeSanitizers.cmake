# Instrumented builds. PARTSCOPE_FUZZ builds the fuzz targets for libFuzzer (scripts/fuzz);
# PARTSCOPE_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test-sanitizers). Both instrument every target, so that a fault in a library shows
# wherever it is called from; undefined behaviour stops the program instead of being reported
# and passed over.
option(PARTSCOPE_FUZZ "Build the fuzz targets with libFuzzer, ASan and UBSan (clang only)" OFF)
option(PARTSCOPE_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(PARTSCOPE_FUZZ AND PARTSCOPE_SANITIZE)
    message(FATAL_ERROR "PARTSCOPE_FUZZ already builds with the sanitizers; choose one of the two")
endif()

set(partscope_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
if(PARTSCOPE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "PARTSCOPE_FUZZ needs clang (libFuzzer); configure with CXX=clang++-14")
    endif()
    # The libraries get the coverage hooks only; the fuzz targets link libFuzzer's main
    # (tests/fuzz/CMakeLists.txt).
    add_compile_options(-fsanitize=fuzzer-no-link ${partscope_sanitizer_flags})
    add_link_options(-fsanitize=address,undefined)
elseif(PARTSCOPE_SANITIZE)
    add_compile_options(${partscope_sanitizer_flags})
    add_link_options(-fsanitize=address,undefined)
endif()
