# Entry text through the display conversion, layout and the click walk; and
# through the rich-text export; and rich text through its reader. All are
# Qt-free.
lexvra_add_fuzzer(NAME fuzz_display_layout
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_display_layout.cpp
  LIBS lexvra_presentation)
lexvra_add_fuzzer(NAME fuzz_rich_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_rich_text.cpp
  LIBS lexvra_presentation)
lexvra_add_fuzzer(NAME fuzz_rtf_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_rtf_reader.cpp
  LIBS lexvra_presentation)
# The sound file: the offset table, every recording's WAVE header and the
# IMA ADPCM decoder.
lexvra_add_fuzzer(NAME fuzz_sound_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_sound_file.cpp
  LIBS lexvra_presentation)
lexvra_add_fuzzer(NAME fuzz_entry_card
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_entry_card.cpp
  LIBS lexvra_presentation)
