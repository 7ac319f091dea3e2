# Lays out the shipped assets in the build tree: Resources/ as it is, the fonts with their
# licences, and each level's word files from levels/, scrambled by the same code the tool uses.
set(PICTILE_ASSETS_DIR ${CMAKE_BINARY_DIR}/Resources)
file(GLOB_RECURSE asset_inputs CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/Resources/* ${PROJECT_SOURCE_DIR}/levels/*)
set(stamp ${CMAKE_BINARY_DIR}/assets.stamp)
if(NOT PICTILE_SCRAMBLER)  # the browser build sets a native one
  set(PICTILE_SCRAMBLER $<TARGET_FILE:pictile-scramble>)
  set(PICTILE_SCRAMBLER_TARGET pictile-scramble)
endif()
add_custom_command(
  OUTPUT ${stamp}
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE=${PROJECT_SOURCE_DIR} -DOUT=${PICTILE_ASSETS_DIR}
    -DSCRAMBLE=${PICTILE_SCRAMBLER} -DSTAMP=${stamp}
    -P ${PROJECT_SOURCE_DIR}/cmake/LayOutAssets.cmake
  DEPENDS ${asset_inputs} ${PICTILE_SCRAMBLER_TARGET} ${PROJECT_SOURCE_DIR}/cmake/LayOutAssets.cmake
  COMMENT "Laying out assets")
add_custom_target(pictile_assets ALL DEPENDS ${stamp})
add_dependencies(pictile pictile_assets)
