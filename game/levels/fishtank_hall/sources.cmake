# Levels 5 and 6.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FishGlassClean_View5.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HallClean_View6.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HallSofaPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HallPiecePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HallClockPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HallChimneyPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HallPotPopup.cpp)
