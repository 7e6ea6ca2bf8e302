# Levels 3 and 4 and their popup scenes.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/KitchenClean_View3.cpp)
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FridgeCleanPopupV3.cpp)
