# vu's start with a large settings file of the user's: the main window made
# (CalConfig.cfg read, the settings shown, the month drawn, the special days
# listed) and shown.
if(TARGET vu_ui)
  add_executable(vu_start_bench vu_start_bench.cpp)
  target_link_libraries(vu_start_bench PRIVATE vu_ui benchmark::benchmark)
endif()
