# The user interface's production build, run inside the CMake build (after
# engine.wasm) into a per-build folder, then packed by asset-packer into the
# C++ table of Brotli-compressed files that the desktop host compiles in.
#
#   pantrova_ui_asset_table(<var>)  sets <var> to the generated .cpp
function(pantrova_ui_asset_table out_var)
  find_program(PANTROVA_NPM npm REQUIRED)
  set(ui ${PROJECT_SOURCE_DIR}/ui)
  set(wasm ${CMAKE_BINARY_DIR}/wasm)
  # Never ui/dist: several builds of this tree may run at the same time.
  set(dist ${CMAKE_BINARY_DIR}/ui-dist)
  set(stamp ${CMAKE_BINARY_DIR}/ui-dist.stamp)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/embedded_assets.cpp)

  # ui/public is made by the ui build itself (from assets/ and npm packages).
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${ui}/src/* ${PROJECT_SOURCE_DIR}/assets/*)
  foreach(file index.html package.json package-lock.json vite.config.ts tsconfig.json)
    if(EXISTS ${ui}/${file})
      list(APPEND inputs ${ui}/${file})
    endif()
  endforeach()

  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E env PANTROVA_WASM_DIR=${wasm}
            ${PANTROVA_NPM} run --silent build -- --outDir ${dist} --emptyOutDir --logLevel warn
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    WORKING_DIRECTORY ${ui}
    DEPENDS ${inputs} ${wasm}/engine.js ${wasm}/engine.wasm
    COMMENT "Building the user interface into ${dist}"
    VERBATIM)
  add_custom_command(OUTPUT ${table}
    COMMAND asset-packer ${dist} ${table}
    DEPENDS ${stamp} asset-packer
    COMMENT "Packing the user interface for the desktop host"
    VERBATIM)
  set(${out_var} ${table} PARENT_SCOPE)
endfunction()
