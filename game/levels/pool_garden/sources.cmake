list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PoolCrackPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TubPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChairPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwimmingPoolClean_View7.cpp)
