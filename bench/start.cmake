# The start of the dictionary window as a whole process beside an empty Qt
# Widgets window (bench/start-vs-empty-window.sh): first_drawing starts a
# program on the X display and times fork to the first drawing the server
# receives for its window (the DAMAGE extension); empty_qt_window is the
# yardstick.
if(LEXVRA_HAVE_WINDOWS)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LEXVRA_XCB_DAMAGE IMPORTED_TARGET xcb xcb-damage xcb-xfixes)
  if(LEXVRA_XCB_DAMAGE_FOUND)
    add_executable(first_drawing ${CMAKE_CURRENT_SOURCE_DIR}/first_drawing.cpp)
    target_link_libraries(first_drawing PRIVATE PkgConfig::LEXVRA_XCB_DAMAGE)
  else()
    message(STATUS "libxcb-damage0-dev is missing: the start benchmark's probe is not built")
  endif()
  add_executable(empty_qt_window ${CMAKE_CURRENT_SOURCE_DIR}/empty_qt_window.cpp)
  target_link_libraries(empty_qt_window PRIVATE Qt6::Widgets)
endif()
