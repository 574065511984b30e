# A step of the chart's time over the long element lists a user may fetch.
if(TARGET zu_ui)
  add_executable(zu_time_step_bench zu_time_step_bench.cpp)
  target_link_libraries(zu_time_step_bench PRIVATE zu_ui benchmark::benchmark)
  target_compile_definitions(zu_time_step_bench PRIVATE ZU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
