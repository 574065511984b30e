# Reading past a text of 20 MB in Default.cfg, a chart file and local.txt,
# and the site window opening on such a list.
if(TARGET zu_ui)
  add_executable(zu_overlong_texts_bench ${CMAKE_CURRENT_LIST_DIR}/zu_overlong_texts_bench.cpp)
  target_link_libraries(zu_overlong_texts_bench PRIVATE zu_ui benchmark::benchmark)
endif()
