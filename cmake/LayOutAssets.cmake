# cmake -P script: SOURCE (repo), OUT (build Resources), SCRAMBLE (tool), STAMP.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
if(EXISTS ${SOURCE}/Resources)
  file(COPY ${SOURCE}/Resources/ DESTINATION ${OUT})
endif()

file(GLOB level_dirs LIST_DIRECTORIES true ${SOURCE}/levels/Level_*)
foreach(dir ${level_dirs})
  if(IS_DIRECTORY ${dir}/text)
    get_filename_component(name ${dir} NAME)
    file(COPY ${dir}/text DESTINATION ${OUT}/${name})
  endif()
endforeach()

# The scrambler works on OUT/Level_p/text/q.txt, in place; a file it refuses stops the build.
execute_process(COMMAND ${SCRAMBLE} ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  string(REPLACE "[info] done\n" "" out "${out}")
  message(FATAL_ERROR "pictile-scramble ${OUT} failed (${rc}):\n${out}")
endif()

set(fonts /usr/share/fonts/truetype)
file(MAKE_DIRECTORY ${OUT}/fonts)
file(COPY ${fonts}/comfortaa/Comfortaa-Bold.ttf ${fonts}/dejavu/DejaVuSans-Bold.ttf DESTINATION ${OUT}/fonts)
file(COPY_FILE /usr/share/doc/fonts-comfortaa/copyright ${OUT}/fonts/Comfortaa-LICENSE.txt)
file(COPY_FILE /usr/share/doc/fonts-dejavu-core/copyright ${OUT}/fonts/DejaVu-LICENSE.txt)

# The asset list the game reads instead of listing folders (a phone cannot list its package).
file(GLOB_RECURSE files RELATIVE ${OUT} ${OUT}/*)
list(REMOVE_ITEM files manifest.txt)
list(SORT files)
list(JOIN files "\n" listing)
file(WRITE ${OUT}/manifest.txt "${listing}\n")
file(TOUCH ${STAMP})
