list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/TapSound.cpp)
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SceneFlow.cpp)
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingPanel.cpp)
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SplashScreen.cpp)
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainScreen.cpp)
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoadingScreen.cpp)
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelScreen.cpp)
# The level-to-scene table lives beside the levels but is built with the screens that use it.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../levels/LevelScenes.cpp)
