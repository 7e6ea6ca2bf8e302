# Tests of levels 3 and 4 and their popup scenes.
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/KitchenClean_View3Test.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FridgeCleanPopupV3Test.cpp)
# Playthroughs run the built game, so they live with the runner's tests (which know where the
# executable is and build it first).
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Level3PlaythroughTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/WashroomPopupScenesTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/WashRoomClean_View4Test.cpp)
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Level4PlaythroughTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/WashroomMonkeyTest.cpp)
