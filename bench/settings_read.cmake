# Reading the text files a user hands either program, as large as none can be:
# vu's and zu's settings, zu's site list, user catalogues and element files, on
# random bytes and on a valid-looking UTF-8 file.
if(TARGET zu_files)
  add_executable(settings_read_bench ${CMAKE_CURRENT_LIST_DIR}/settings_read_bench.cpp)
  target_link_libraries(settings_read_bench PRIVATE calendar_core skydata zu_files benchmark::benchmark
                                                    benchmark::benchmark_main)
endif()
