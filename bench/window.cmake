# The dictionary window on the default data: start to first paint beside an
# empty Qt window, keystroke to repaint, resident memory.
if(LEXVRA_HAVE_WINDOWS)
  lexvra_add_bench(NAME bench_window
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_window.cpp
    LIBS lexvra_app Qt6::Test)
  target_compile_definitions(bench_window PRIVATE LEXVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
endif()
