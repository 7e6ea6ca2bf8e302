# Tests of level 11 (the colouring page) and level 13 (the cooking scenes).
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpriteFloodFillTest.cpp)
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Level11PlaythroughTest.cpp)
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Level13PlaythroughTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DrawingColor_View12Test.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CookingScenesTest.cpp)
