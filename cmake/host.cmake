# The host build: libgdi32.so over the simulated platform, and everything
# that runs on Linux (tests, benchmarks, showcase, tools).
option(FLATGDI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(FLATGDI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "$ORIGIN")

add_subdirectory(platform/host)

# The core compiled once, as objects that the shared library and the
# white-box tests link.
function(flatgdi_core_objects name)
  add_library(${name} OBJECT ${FLATGDI_CORE_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${FLATGDI_CORE_FLAGS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# The shared library runs its own entry routine at load and unload. It loads
# the display-mode library by name at run time, so whatever links it needs
# LFBDRV built beside it.
function(flatgdi_host_library name core)
  add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/exports/host/module_loader.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${FLATGDI_CORE_FLAGS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE ${core} flatplatform)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  flatgdi_versioned_library(${name})
  add_dependencies(${name} LFBDRV)
endfunction()
flatgdi_core_objects(flatgdi_core)
flatgdi_host_library(gdi32 flatgdi_core)

# The same library with every fast form switched off, as bin-plain/libgdi32.so:
# scripts/test_plain.sh runs the whole suite over it, so that the plain
# kernels, fills and searches answer to every test, not only to their own.
flatgdi_core_objects(flatgdi_core_plain)
target_compile_definitions(flatgdi_core_plain PRIVATE FLATGDI_PLAIN_FORMS)
flatgdi_host_library(gdi32_plain flatgdi_core_plain)
set_target_properties(gdi32_plain PROPERTIES OUTPUT_NAME gdi32
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin-plain)

# The main job needs the library, the tools and the showcase alone; the
# tests, the benchmarks and the live viewer are built when their packages
# are there. The test command turns FLATGDI_REQUIRE_ALL_PARTS on, so that a
# missing package stops the configure instead of leaving its part out.
option(FLATGDI_REQUIRE_ALL_PARTS "Fail when a package of the tests, benchmarks or viewer is missing" OFF)
set(FLATGDI_PART_REQUIRED "")
if(FLATGDI_REQUIRE_ALL_PARTS)
  set(FLATGDI_PART_REQUIRED REQUIRED)
endif()

enable_testing()
foreach(part tools examples tests bench)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${part}/CMakeLists.txt)
    add_subdirectory(${part})
  endif()
endforeach()
