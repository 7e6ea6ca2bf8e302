# Tests of levels 9, 10 and 12.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LakeClean_View9Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DolliClean_View10Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogHouseClean_View11Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LakeDollDogHouseMonkeyTest.cpp)
# Playthroughs run the built game, so they live with the runner's tests.
list(APPEND HOSTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LakeDollDogHousePlaythroughTest.cpp)
