# partscope_add_test(NAME name SOURCES files... [LIBRARIES libs...])
# One executable per area, run by ctest on the offscreen platform.
# The system's Python, whose packages (openpyxl) scripts/setup installs, before any other on PATH.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3)
endif()
# The outside readers some tests check output against (scripts/setup installs them).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(ZBARIMG zbarimg REQUIRED)

function(partscope_add_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE Partscope::options Qt6::Test ${ARG_LIBRARIES})
    target_compile_definitions(${ARG_NAME} PRIVATE
        PARTSCOPE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        PARTSCOPE_PYTHON="${Python3_EXECUTABLE}"
        PARTSCOPE_PEERS_DIR="${PROJECT_SOURCE_DIR}/tests/peers"
        PARTSCOPE_ZBARIMG="${ZBARIMG}")
    target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 300)
endfunction()
