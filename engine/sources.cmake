# The engine's sources, for the native, WebAssembly and fuzz builds alike.
# Include with PANTROVA_ENGINE_DIR set to the engine folder; gives
#   PANTROVA_ENGINE_SOURCES          what every build compiles;
#   PANTROVA_ENGINE_RECEIPT_SOURCES  of those, the bill and KOT layouts and the printer bytes;
#   PANTROVA_ENGINE_NATIVE_SOURCES   the native ports (the system's time-zone database), never in WebAssembly.
file(GLOB_RECURSE PANTROVA_ENGINE_SOURCES CONFIGURE_DEPENDS ${PANTROVA_ENGINE_DIR}/src/*.cpp)
file(GLOB_RECURSE PANTROVA_ENGINE_NATIVE_SOURCES CONFIGURE_DEPENDS ${PANTROVA_ENGINE_DIR}/src/native/*.cpp)
file(GLOB_RECURSE PANTROVA_ENGINE_RECEIPT_SOURCES CONFIGURE_DEPENDS ${PANTROVA_ENGINE_DIR}/src/receipts/*.cpp)
list(REMOVE_ITEM PANTROVA_ENGINE_SOURCES ${PANTROVA_ENGINE_NATIVE_SOURCES})

# A static library of engine sources with the engine's include folders.
function(pantrova_engine_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PANTROVA_ENGINE_DIR}/include PRIVATE ${PANTROVA_ENGINE_DIR}/src)
endfunction()
