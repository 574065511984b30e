# The calendar's month with one day of 366 special days, each named by 1,000
# Hangul syllables: drawn in the window and on paper, and written as an HTML
# page and through a template.
if(TARGET vu_outputs)
  add_executable(vu_long_names_bench ${CMAKE_CURRENT_LIST_DIR}/vu_long_names_bench.cpp)
  target_link_libraries(vu_long_names_bench PRIVATE vu_outputs benchmark::benchmark)
endif()
