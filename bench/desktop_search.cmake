# The desktop's search on the default data: a query answered in the helper
# (the entries and their descriptions), cold and warm. The whole road over
# the bus, from the first call that starts the helper: desktop-search-timing.sh.
if(TARGET lexvra_app_core)
  lexvra_add_bench(NAME bench_desktop_search
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_desktop_search.cpp
    LIBS lexvra_app_core)
  target_compile_definitions(bench_desktop_search PRIVATE LEXVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
endif()
