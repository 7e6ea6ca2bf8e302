# Tests of levels 1 and 2.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RoomClean_View1Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomClean_View2Test.cpp)
# Playthroughs run the built game, so they live with the runner's tests (which know where the
# executable is and build it first).
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RoomsPlaythroughTest.cpp)
