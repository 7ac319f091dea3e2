# The browser build's outputs: the game as pictile.js and pictile.wasm (emcc's own page fails in
# Debian's HTML minifier, so packaging/web has ours), the laid-out assets with their fonts as one
# data package, and the site folder that serves them all, with a web app manifest and a service
# worker that keeps every file for offline play.
set(web_src ${PROJECT_SOURCE_DIR}/src/platform/web)
file(GLOB web_libraries CONFIGURE_DEPENDS ${web_src}/*.lib.js)
file(GLOB web_pre CONFIGURE_DEPENDS ${web_src}/*.pre.js)
set(web_js_options)
foreach(file ${web_libraries})
  list(APPEND web_js_options "SHELL:--js-library ${file}")
endforeach()
foreach(file ${web_pre})
  list(APPEND web_js_options "SHELL:--pre-js ${file}")
endforeach()

# Through a response file: CMake's escaping of '$' on a link line does not survive the shell.
set(web_link_file ${CMAKE_BINARY_DIR}/web-link.rsp)
file(WRITE ${web_link_file} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(pictile PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # the data package is loaded into the file system; the save folder lives in IndexedDB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's audio resumes the browser's audio context on the first gesture through these
  @${web_link_file}
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS
  ${web_js_options})
set_property(TARGET pictile APPEND PROPERTY LINK_DEPENDS ${web_libraries} ${web_pre})

# The data package: the asset folder at /Resources, where the game looks beside its binary (/).
find_program(PICTILE_PYTHON NAMES python3 REQUIRED)
set(package_dir ${CMAKE_BINARY_DIR}/package)
add_custom_command(
  OUTPUT ${package_dir}/pictile.data ${package_dir}/pictile.data.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_dir}
    ${PICTILE_PYTHON} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py pictile.data
    --preload ${PICTILE_ASSETS_DIR}@/Resources --js-output=pictile.data.js
  DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp
  COMMENT "Packing the assets into pictile.data"
  VERBATIM)

# The site: every file of it, then the service worker, whose cache name comes from their content.
set(PICTILE_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build lays out its site")
set(site_dir ${PICTILE_SITE_DIR})
file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/web/*)
file(GLOB icon_files ${PROJECT_SOURCE_DIR}/packaging/linux/icons/hicolor/*/apps/*.png)
add_custom_command(
  OUTPUT ${site_dir}/sw.js
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE=${PROJECT_SOURCE_DIR} -DOUT=${site_dir} -DVERSION=${PROJECT_VERSION}
    "-DFILES=$<TARGET_FILE:pictile>|$<TARGET_FILE_DIR:pictile>/pictile.wasm|${package_dir}/pictile.data|${package_dir}/pictile.data.js"
    -P ${PROJECT_SOURCE_DIR}/cmake/LayOutSite.cmake
  DEPENDS pictile ${package_dir}/pictile.data ${package_dir}/pictile.data.js ${page_files}
    ${icon_files} ${PROJECT_SOURCE_DIR}/cmake/LayOutSite.cmake
  COMMENT "Laying out the site"
  VERBATIM)
add_custom_target(pictile_site ALL DEPENDS ${site_dir}/sw.js)
