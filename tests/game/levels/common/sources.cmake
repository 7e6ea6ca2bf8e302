list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WearTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFrameTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowelWipeTest.cpp)
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelDetourTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/OneFingerTest.cpp)
# The template level of game/levels/README.md is built with the tests only.
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/TemplateLevelTest.cpp
  ${PROJECT_SOURCE_DIR}/game/levels/template/TemplateClean_View.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelPiecesTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/PaintTextureTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/PopupParkingTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/HomeStopsEffectsTest.cpp)
list(APPEND GAME_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelSceneTest.cpp)
