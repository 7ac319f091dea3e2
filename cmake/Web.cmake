# The browser build's libraries: the static ones scripts/build-web-deps builds from Debian's
# sources, linked by their full paths (-lSDL2 and its kin make emcc reach for its own SDL port,
# which downloads). ICU comes without pkg-config: its common library and the stub data library.
set(PICTILE_WEB_PREFIX "" CACHE PATH "The prefix that scripts/build-web-deps printed")
set(web_lib ${PICTILE_WEB_PREFIX}/lib)
foreach(archive libSDL2.a libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a libfreetype.a libpng16.a
    libz.a libicuuc.a libicudata.a)
  if(NOT EXISTS ${web_lib}/${archive})
    message(FATAL_ERROR "PICTILE_WEB_PREFIX (${PICTILE_WEB_PREFIX}) holds no lib/${archive}: "
      "run scripts/build-web-deps and pass the prefix it prints")
  endif()
endforeach()

add_library(ICU::uc STATIC IMPORTED)
set_target_properties(ICU::uc PROPERTIES
  IMPORTED_LOCATION ${web_lib}/libicuuc.a
  INTERFACE_INCLUDE_DIRECTORIES ${PICTILE_WEB_PREFIX}/include
  INTERFACE_LINK_LIBRARIES ${web_lib}/libicudata.a)

add_library(pictile_sdl INTERFACE)
target_include_directories(pictile_sdl INTERFACE ${PICTILE_WEB_PREFIX}/include/SDL2)
target_link_libraries(pictile_sdl INTERFACE
  ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2.a
  ${web_lib}/libfreetype.a ${web_lib}/libpng16.a ${web_lib}/libz.a)

# The toolchain's C++ library lacks a few C++20 pieces that it has in another form (coroutines
# as std::experimental, which its compiler then warns of) or not at all (to_chars of a double).
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat ${PICTILE_WEB_PREFIX}/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The save reader reports a damaged file by throwing; the toolchain turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The word files are scrambled at build time by pictile-scramble, which has to run here: the same
# source built natively, alone, beside the browser build.
find_program(PICTILE_NATIVE_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
include(ExternalProject)
set(native_dir ${CMAKE_BINARY_DIR}/native-scrambler)
set(PICTILE_SCRAMBLER ${native_dir}/bin/pictile-scramble)
ExternalProject_Add(pictile_native_scrambler
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${native_dir}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${PICTILE_NATIVE_CXX}
    -DPICTILE_SCRAMBLER_ONLY=ON -DPICTILE_TESTS=OFF -DPICTILE_WERROR=${PICTILE_WERROR}
  # alone in the console pool, so its own jobs keep to the build's cap of 4
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${native_dir} --target pictile-scramble -j 4
  BUILD_ALWAYS ON  # its own build decides what is out of date
  BUILD_BYPRODUCTS ${PICTILE_SCRAMBLER}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
set(PICTILE_SCRAMBLER_TARGET pictile_native_scrambler)
