list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PoolCrackPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TubPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChairPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwimmingPoolClean_View7.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TreePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BenchPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HousePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GardenClean_View8.cpp)
