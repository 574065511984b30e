# One rebuild of the information windows over the real data.
if(TARGET zu_ui)
  add_executable(zu_info_bench zu_info_bench.cpp)
  target_link_libraries(zu_info_bench PRIVATE zu_ui benchmark::benchmark)
endif()
