# The text library's sources, listed once: the native build below, the
# WebAssembly engine and the fuzz builds all include this file.
set(PANTROVA_TEXT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/include)
set(PANTROVA_TEXT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/hex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/percent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/utf16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/utf8.cpp)
