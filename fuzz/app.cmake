lexvra_add_fuzzer(NAME fuzz_settings_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_settings_file.cpp
  LIBS lexvra_app_core)
