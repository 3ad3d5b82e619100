# The core's sources: every subsystem folder, the same for the library of
# either build, the white-box tests and the fuzz build. Expects
# FLATGDI_ROOT, the source root.
set(FLATGDI_CORE_DIRS runtime dc raster palette text draw opengl)
set(FLATGDI_CORE_SOURCES)
foreach(dir ${FLATGDI_CORE_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${FLATGDI_ROOT}/${dir}/*.cpp)
  list(APPEND FLATGDI_CORE_SOURCES ${dir_sources})
endforeach()
