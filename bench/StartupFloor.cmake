# The empty window the app's start-up is compared with (bench/startup_probe.py); not a
# benchmark of its own, so it sits beside them under another name. It loads Qt Widgets
# alone, as an empty Qt program does: only the uptime reading is the app's own. The
# Release build of the packages makes it too, so that the installed app's first frame is
# compared with it on the same machine.
add_executable(startup_empty_window ${PROJECT_SOURCE_DIR}/bench/startup_empty_window.cpp ${PROJECT_SOURCE_DIR}/src/utils/process_uptime.cpp)
target_include_directories(startup_empty_window PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(startup_empty_window PRIVATE Qt6::Widgets)
set_target_properties(startup_empty_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
