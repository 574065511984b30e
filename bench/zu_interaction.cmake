# The chart's mouse-move path: the sky position under the pointer and the
# status texts, alone and through the main window's handler.
if(TARGET zu_ui)
  add_executable(zu_interaction_bench ${CMAKE_CURRENT_LIST_DIR}/zu_interaction_bench.cpp)
  target_link_libraries(zu_interaction_bench PRIVATE zu_ui benchmark::benchmark)
endif()
