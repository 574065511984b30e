# Frames per second of the animation at the default view.
if(TARGET zu_ui)
  add_executable(zu_animation_bench zu_animation_bench.cpp)
  target_link_libraries(zu_animation_bench PRIVATE zu_ui benchmark::benchmark)
endif()
