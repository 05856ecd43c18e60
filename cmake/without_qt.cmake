# The layers below the window code (platform/, launch/, the viewer's
# parameter text), reportctl without its export verb, and their tests. This
# is what the Windows build makes: it needs no Qt.
include(cmake/ReportsLayers.cmake)
add_subdirectory(platform)
add_subdirectory(launch)
add_library(reports_viewer_params STATIC viewer/viewer_parameter_list.cpp)
reports_layer_headers(reports_viewer_params PUBLIC viewer)
add_subdirectory(tools)
if(REPORTS_BUILD_TESTS)
  enable_testing()
  set(REPORTS_SKIP_TEST_DIRS viewer control frame app bad_input layers packaging CACHE STRING "" FORCE)
  add_subdirectory(tests)
endif()
