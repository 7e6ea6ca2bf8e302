# The window host and its sound backend (SDL2, SDL2_mixer).
list(APPEND DESKTOP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopHost.cpp)
list(APPEND DESKTOP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopRun.cpp)
list(APPEND DESKTOP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopWindow.cpp)
list(APPEND DESKTOP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopStandIns.cpp)
list(APPEND DESKTOP_SOURCES ${PROJECT_SOURCE_DIR}/platform/audio/SdlMixerBackend.cpp)
