# The one place for language level, warnings and Qt hygiene defines.
add_library(partscope_options INTERFACE)
add_library(Partscope::options ALIAS partscope_options)

target_compile_features(partscope_options INTERFACE cxx_std_20)
target_compile_definitions(partscope_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_KEYWORDS
    PARTSCOPE_VERSION="${PROJECT_VERSION}")

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(partscope_options INTERFACE -Wall -Wextra -Wpedantic)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(partscope_options INTERFACE -Wshadow=local) # clang has no such flag
    endif()
    if(PARTSCOPE_WERROR)
        target_compile_options(partscope_options INTERFACE -Werror)
    endif()
elseif(MSVC)
    target_compile_options(partscope_options INTERFACE /W4 /utf-8 /permissive-)
    if(PARTSCOPE_WERROR)
        target_compile_options(partscope_options INTERFACE /WX)
    endif()
endif()
