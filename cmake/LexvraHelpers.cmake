# lexvra_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT] [XVFB]
#                 [DBUS] [LABELS <labels...>])
# One test executable per unit. GoogleTest units get gtest_main; Qt Test
# units (QT) bring their own main and run under the offscreen platform, or
# with XVFB on a private X server with a window manager
# (tests/e2e/with-xvfb.sh), skipped when there is none. DBUS runs the test
# on a private session bus (tests/e2e/with-session-bus.sh).
function(lexvra_add_test)
  cmake_parse_arguments(T "QT;XVFB;DBUS" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    LEXVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LEXVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(wrappers)
  if(T_DBUS)
    list(APPEND wrappers ${PROJECT_SOURCE_DIR}/tests/e2e/with-session-bus.sh)
  endif()
  if(T_XVFB)
    list(APPEND wrappers ${PROJECT_SOURCE_DIR}/tests/e2e/with-xvfb.sh)
  endif()
  if(wrappers)
    add_test(NAME ${T_NAME} COMMAND ${wrappers} $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  endif()
  lexvra_test_environment(${T_NAME} env)
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
  if(T_TIMEOUT)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# lexvra_add_test_run(NAME <name> TEST <test> ENV <variable=value...>)
# Runs the executable of test <test> once more as test <name>, with the
# environment every test has and the variables given.
function(lexvra_add_test_run)
  cmake_parse_arguments(R "" "NAME;TEST" "ENV" ${ARGN})
  add_test(NAME ${R_NAME} COMMAND ${R_TEST})
  lexvra_test_environment(${R_NAME} env)
  set_tests_properties(${R_NAME} PROPERTIES ENVIRONMENT "${env};${R_ENV}")
endfunction()

# lexvra_test_environment(<name> <variable>)
# The environment of test <name> into <variable>: the leak suppressions, the
# offscreen platform (tests/e2e/with-xvfb.sh sets its own display) and a
# runtime folder of the test's own in the build tree (0700, as Qt wants it),
# where Qt would otherwise make one in /tmp and leave it there, with the
# test's cache folder in it (the glyph masks the program keeps).
function(lexvra_test_environment name variable)
  set(runtime ${PROJECT_BINARY_DIR}/tests/runtime/${name})
  file(MAKE_DIRECTORY ${runtime})
  file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${variable}
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime};XDG_CACHE_HOME=${runtime}/cache"
      PARENT_SCOPE)
endfunction()

# lexvra_add_module(NAME <name> SOURCES <files...> LIBS <targets...>)
# A module of the program (presentation/widgets/ProgramModule.h), loaded on
# first use: NAME.so in the build tree's modules folder and in LIBDIR/lexvra.
# Its sources are compiled for it (position-independent), not taken from the
# program's static libraries.
function(lexvra_add_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${M_NAME} MODULE ${M_SOURCES})
  target_link_libraries(${M_NAME} PRIVATE ${M_LIBS})
  set_target_properties(${M_NAME} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY
                        ${LEXVRA_BUILD_MODULE_DIR})
  install(TARGETS ${M_NAME} LIBRARY DESTINATION ${LEXVRA_MODULE_INSTALL_DIR})
endfunction()

# lexvra_draw_icon(SIZE <px> OUTPUT <png>)
# Draws the program's icon (desktop/org.lexivara.lexvra.svg) SIZE pixels
# square into OUTPUT with rsvg-convert (LEXVRA_RSVG_CONVERT) at build time.
# The icon theme's PNGs and the window's own icon are drawn by it, so that
# they are the same pictures.
function(lexvra_draw_icon)
  cmake_parse_arguments(I "" "SIZE;OUTPUT" "" ${ARGN})
  get_filename_component(dir ${I_OUTPUT} DIRECTORY)
  set(svg ${PROJECT_SOURCE_DIR}/desktop/org.lexivara.lexvra.svg)
  add_custom_command(OUTPUT ${I_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${LEXVRA_RSVG_CONVERT} -w ${I_SIZE} -h ${I_SIZE} ${svg} -o ${I_OUTPUT}
    DEPENDS ${svg}
    COMMENT "Drawing the ${I_SIZE} px icon")
endfunction()

# lexvra_raw_resources(QRC <qrc> PREFIX <prefix> FILES <file>...)
# Writes a resource collection QRC that keeps each FILE under PREFIX by its
# file name, uncompressed, so that the program reads it in place
# (QResource::data()).
function(lexvra_raw_resources)
  cmake_parse_arguments(R "" "QRC;PREFIX" "FILES" ${ARGN})
  set(entries)
  foreach(file ${R_FILES})
    get_filename_component(alias ${file} NAME)
    string(APPEND entries
      "    <file alias=\"${alias}\" compression-algorithm=\"none\">${file}</file>\n")
  endforeach()
  file(CONFIGURE OUTPUT ${R_QRC} CONTENT
    "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"${R_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
endfunction()
