# Reading settings files as large as no settings file can be: vu's and zu's
# readers on random bytes and on a valid-looking UTF-8 file.
add_executable(settings_read_bench ${CMAKE_CURRENT_LIST_DIR}/settings_read_bench.cpp)
target_link_libraries(settings_read_bench PRIVATE calendar_core skydata benchmark::benchmark benchmark::benchmark_main)
