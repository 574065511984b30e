# The track computation of solar-system bodies, and what a user's oversized
# track costs the dialogs' apply and the start-up.
if(TARGET zu_ui)
  add_executable(zu_tracks_bench zu_tracks_bench.cpp)
  target_link_libraries(zu_tracks_bench PRIVATE zu_ui astro_series_copies benchmark::benchmark)
endif()
