# Tests of levels 5 and 6.
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FishGlassClean_View5Test.cpp)
# Playthroughs run the built game, so they live with the runner's tests (which know where the
# executable is and build it first).
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FishtankHallPlaythroughTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/HallClean_View6Test.cpp)
