# What `cmake --install` puts under the prefix. The host build: the library
# and the platform libraries it runs on, LFBDRV, the public headers, mkfon,
# flatgdi-run, the viewer, a pkg-config file and a CMake package with the
# toolchain file that configures a project for it. The target build:
# GDI32.DLL with its debug file and import library, and the GDI header.
include(GNUInstallDirs)

install(FILES ${CMAKE_SOURCE_DIR}/include/flatgdi/gdi32.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/flatgdi)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
              ${CMAKE_SOURCE_DIR}/docs/api.md ${CMAKE_SOURCE_DIR}/docs/target.md
              ${CMAKE_SOURCE_DIR}/docs/win32.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  install(TARGETS gdi32 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
                        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES $<TARGET_FILE:gdi32>.debug DESTINATION ${CMAKE_INSTALL_BINDIR})
  return()
endif()

set(installed_libraries gdi32 flatplatform lfbdrv_control LFBDRV viewer)
set(installed_programs mkfon flatgdi_run)
if(TARGET viewer_demo)
  list(APPEND installed_programs viewer_demo)
endif()
set_target_properties(${installed_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(${installed_programs} PROPERTIES
                      INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS ${installed_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS mkfon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The runner and the viewer's example go along when they have been built:
# the main job builds only what the showcase needs, and its install must
# still be whole.
install(TARGETS flatgdi_run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
if(TARGET viewer_demo)
  install(TARGETS viewer_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/include/flatgdi/lfbdrv.h ${CMAKE_SOURCE_DIR}/include/flatgdi/viewer.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/flatgdi)

# The pkg-config file finds the prefix from where it lies, so that the
# tree works wherever `cmake --install --prefix` puts it.
file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/flatgdi.pc.in ${CMAKE_BINARY_DIR}/flatgdi.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/flatgdi.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/flatgdi)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/flatgdiConfig.cmake.in
  ${CMAKE_BINARY_DIR}/flatgdiConfig.cmake
  INSTALL_DESTINATION ${package_dir}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
# The version file accepts a 64-bit project, so that the package itself can
# tell it which toolchain file to configure with.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/flatgdiConfigVersion.cmake
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_BINARY_DIR}/flatgdiConfig.cmake ${CMAKE_BINARY_DIR}/flatgdiConfigVersion.cmake
              ${CMAKE_SOURCE_DIR}/cmake/toolchain-linux-i386.cmake
        DESTINATION ${package_dir})
