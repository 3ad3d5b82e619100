# GDI32.DLL: freestanding PE32 i386, importing from KERNEL32.DLL alone.
file(GLOB target_platform_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/target/*.cpp)

set(kernel32_def ${CMAKE_SOURCE_DIR}/platform/target/kernel32.def)
set(kernel32_lib ${CMAKE_BINARY_DIR}/libkernel32_imports.a)
add_custom_command(
  OUTPUT ${kernel32_lib}
  COMMAND ${CMAKE_DLLTOOL} -k -d ${kernel32_def} -l ${kernel32_lib}
  DEPENDS ${kernel32_def}
  VERBATIM)
add_custom_target(kernel32_imports DEPENDS ${kernel32_lib})

configure_file(${CMAKE_SOURCE_DIR}/exports/version.rc.in ${CMAKE_BINARY_DIR}/gdi32_version.rc @ONLY)

set(target_flags ${FLATGDI_CORE_FLAGS} -ffreestanding -march=i686
    -fno-tree-loop-distribute-patterns -mno-stack-arg-probe)
add_library(flatgdi_core OBJECT ${FLATGDI_CORE_SOURCES})
target_include_directories(flatgdi_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(flatgdi_core PRIVATE ${target_flags})

add_library(gdi32 SHARED ${target_platform_sources} ${CMAKE_BINARY_DIR}/gdi32_version.rc)
add_dependencies(gdi32 kernel32_imports)
target_compile_options(gdi32 PRIVATE ${target_flags})
set_target_properties(gdi32 PROPERTIES PREFIX "" OUTPUT_NAME GDI32 SUFFIX ".DLL"
                      ARCHIVE_OUTPUT_NAME gdi32 IMPORT_PREFIX lib IMPORT_SUFFIX ".dll.a"
                      LINK_DEPENDS "${FLATGDI_DEF};${kernel32_lib}")
target_link_options(gdi32 PRIVATE -nostdlib -Wl,--entry,_GdiEntry@12
                    -Wl,--enable-stdcall-fixup -Wl,--disable-auto-import
                    -Wl,--no-insert-timestamp ${FLATGDI_DEF})
target_link_libraries(gdi32 PRIVATE flatgdi_core ${kernel32_lib} gcc)

# The shipped form: stripped, its symbols in GDI32.DLL.debug behind a debug
# link, and an import library with the stdcall-decorated names.
add_custom_command(TARGET gdi32 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DDLL=$<TARGET_FILE:gdi32> -DDEF=${FLATGDI_DEF}
          -DIMPORT_LIB=$<TARGET_LINKER_FILE:gdi32> -DNM=${CMAKE_NM} -DOBJCOPY=${CMAKE_OBJCOPY}
          -DSTRIP=${CMAKE_STRIP} -DDLLTOOL=${CMAKE_DLLTOOL}
          -P ${CMAKE_SOURCE_DIR}/cmake/release_dll.cmake
  VERBATIM)

add_subdirectory(examples/win32)
add_subdirectory(tools/machine/win32)
