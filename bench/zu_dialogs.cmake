# The apply of the settings and time windows over the real data.
if(TARGET zu_ui)
  add_executable(zu_dialogs_bench zu_dialogs_bench.cpp)
  target_link_libraries(zu_dialogs_bench PRIVATE zu_ui benchmark::benchmark)
endif()
