# Levels 5 and 6.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FishGlassClean_View5.cpp)
