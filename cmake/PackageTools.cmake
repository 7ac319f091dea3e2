# Run by cpack: a package whose dependencies cannot be computed from the binaries would install
# and then fail to start, so it is an error, never a package. dpkg-shlibdeps computes them (from
# dpkg-dev) and CPack finds the binaries with file; scripts/install-deps package installs both.
foreach(tool dpkg-shlibdeps file)
  # On the PATH only: the tools are looked for there, whatever CMake's own search would add.
  find_program(found_${tool} NAMES ${tool} PATHS ENV PATH NO_DEFAULT_PATH NO_CACHE)
  if(NOT found_${tool})
    message(FATAL_ERROR "cpack: ${tool} is missing, so the package's dependencies cannot be "
      "computed; run scripts/install-deps package (or scripts/package, which does)")
  endif()
endforeach()
