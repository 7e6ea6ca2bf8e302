# Tests of level 14: the main room and its side room.
# Playthroughs run the built game, so they live with the runner's tests (which know where the
# executable is and build it first).
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Level14PlaythroughTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainRoomTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Level14MonkeyTest.cpp)
