# Turns the linked GDI32.DLL into its release form, after every link:
#  - an import library whose symbols carry the stdcall decoration (_BitBlt@36)
#    that MinGW-built programs refer to, each importing the plain name;
#  - the symbols and debug information moved to GDI32.DLL.debug, the DLL
#    stripped and pointing at that file with a debug link.
# Inputs: DLL, DEF (the module definition), IMPORT_LIB, NM, OBJCOPY, STRIP, DLLTOOL.
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ${NM} --defined-only ${DLL} OUTPUT_VARIABLE symbols
                COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS "${DEF}" def_lines)
set(decorated_def "LIBRARY GDI32.DLL\nEXPORTS\n")
foreach(line IN LISTS def_lines)
  string(STRIP "${line}" entry)
  if(entry STREQUAL "" OR entry STREQUAL "EXPORTS" OR entry MATCHES "^LIBRARY")
    continue()
  endif()
  string(REGEX REPLACE "=.*$" "" name "${entry}")
  string(REGEX REPLACE "^.*=" "" implemented_by "${entry}")
  if(NOT symbols MATCHES "[\r\n][0-9a-f]+ T _${implemented_by}@([0-9]+)[\r\n]")
    message(FATAL_ERROR "${DLL}: no stdcall symbol for ${implemented_by}")
  endif()
  string(APPEND decorated_def "    ${name}@${CMAKE_MATCH_1}\n")
endforeach()
get_filename_component(dll_dir "${DLL}" DIRECTORY)
file(WRITE "${dll_dir}/gdi32_decorated.def" "${decorated_def}")
execute_process(COMMAND ${DLLTOOL} -k -d "${dll_dir}/gdi32_decorated.def" -l "${IMPORT_LIB}"
                COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${OBJCOPY} --only-keep-debug GDI32.DLL GDI32.DLL.debug
                WORKING_DIRECTORY "${dll_dir}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${STRIP} --strip-all GDI32.DLL
                WORKING_DIRECTORY "${dll_dir}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=GDI32.DLL.debug GDI32.DLL
                WORKING_DIRECTORY "${dll_dir}" COMMAND_ERROR_IS_FATAL ANY)
