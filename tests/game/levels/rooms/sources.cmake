list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RoomClean_View1Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomClean_View2Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoomsPlaythroughTest.cpp)
