# The first use of what the window loads on demand: the audio, print and
# card modules with their libraries.
if(LEXVRA_HAVE_WINDOWS)
  lexvra_add_bench(NAME bench_first_use
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_first_use.cpp
    LIBS lexvra_app)
  target_compile_definitions(bench_first_use PRIVATE LEXVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
endif()
