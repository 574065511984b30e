# Start-up loading and the redraw entry of the sky-chart program.
if(TARGET zu_ui)
  add_executable(zu_bench zu_bench.cpp)
  target_link_libraries(zu_bench PRIVATE zu_ui benchmark::benchmark)
endif()
# Start-up of the sky-chart program: a fresh process to its first painted
# chart, and the resident memory then.
if(TARGET zu_ui)
  add_executable(startup_bench startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE zu_ui benchmark::benchmark)
  target_compile_definitions(startup_bench PRIVATE ZU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
