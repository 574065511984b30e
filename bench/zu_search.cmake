# The searches of the object search window over the committed data set: the
# free-text name search and the extended-catalogue number lookup.
if(TARGET zu_ui)
  add_executable(zu_search_bench ${CMAKE_CURRENT_LIST_DIR}/zu_search_bench.cpp)
  target_link_libraries(zu_search_bench PRIVATE zu_ui benchmark::benchmark)
  target_compile_definitions(zu_search_bench PRIVATE ZU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
