list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingPanelTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoadingScreenTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellWalkTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainScreenTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelScreenTest.cpp)
# Played by the built game, so they live with the runner's tests (which know where the
# executable is and build it first).
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellScriptTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellMonkeyTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SceneFlowTest.cpp)
