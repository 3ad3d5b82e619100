# The project's version is the public header's FLATGDI_VERSION_* lines, so
# that the header, the libraries' sonames, flatgdi.pc, the CMake package and
# GDI32.DLL's version resource all carry the one number.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../include/flatgdi/gdi32.h version_lines
     REGEX "^#define FLATGDI_VERSION_(MAJOR|MINOR|PATCH|STRING) ")
set(header_version "")
foreach(part MAJOR MINOR PATCH)
  string(REGEX MATCH "#define FLATGDI_VERSION_${part} ([0-9]+)" found "${version_lines}")
  if(NOT found)
    message(FATAL_ERROR "include/flatgdi/gdi32.h defines no FLATGDI_VERSION_${part}")
  endif()
  list(APPEND header_version ${CMAKE_MATCH_1})
endforeach()
string(JOIN "." FLATGDI_HEADER_VERSION ${header_version})
if(NOT version_lines MATCHES "#define FLATGDI_VERSION_STRING \"${FLATGDI_HEADER_VERSION}\"")
  message(FATAL_ERROR "FLATGDI_VERSION_STRING in include/flatgdi/gdi32.h is not ${FLATGDI_HEADER_VERSION}")
endif()

# A host library a program links by name: its soname carries the major
# version, its file the whole version.
function(flatgdi_versioned_library target)
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
                        SOVERSION ${PROJECT_VERSION_MAJOR})
endfunction()
