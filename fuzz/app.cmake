lexvra_add_fuzzer(NAME fuzz_settings_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_settings_file.cpp
  LIBS lexvra_app_core)
lexvra_add_fuzzer(NAME fuzz_clipboard_word
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_clipboard_word.cpp
  LIBS lexvra_app_core)
