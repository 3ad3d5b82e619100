# Writes the shim's sources from the module definition: one assembly stub per
# exported name, jumping through CheckedStdcallStub to its target, the table
# of targets whose argument sizes come from the exports' own declarations in
# exports/gdi32.h, and the table of every name with its stub. Inputs: DEF,
# OUT_DIR.
cmake_minimum_required(VERSION 3.20)
file(STRINGS "${DEF}" def_lines)
set(names)
set(declared_as)
set(in_exports FALSE)
foreach(line IN LISTS def_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "EXPORTS")
    set(in_exports TRUE)
    continue()
  endif()
  if(NOT in_exports OR line STREQUAL "" OR line MATCHES "^;")
    continue()
  endif()
  string(REGEX REPLACE "[ \t].*$" "" entry "${line}")
  if(entry MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=([A-Za-z_][A-Za-z0-9_]*)$")
    list(APPEND names "${CMAKE_MATCH_1}")
    list(APPEND declared_as "${CMAKE_MATCH_2}")
  elseif(entry MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    list(APPEND names "${entry}")
    list(APPEND declared_as "${entry}")
  else()
    message(FATAL_ERROR "${DEF}: cannot read the export line '${line}'")
  endif()
endforeach()

# Each stub finds its target relative to its own address; the thunk that
# reads that address returns normally, which keeps the return predictions.
set(stubs "/* Generated from ${DEF}. */\n    .text\n")
string(APPEND stubs "    .type ShimPcThunk, @function\nShimPcThunk:\n    movl (%esp), %eax\n    ret\n\n")
set(targets "// Generated from ${DEF}.\n")
string(APPEND targets "#include \"exports/gdi32.h\"\n")
string(APPEND targets "#include \"tools/peloader/dll_shim_targets.h\"\n\nextern \"C\" {\n")
# An alias of a name the shim already forwards is that same stub, as in the
# DLL the two names are one entry point.
set(table "")
set(aliases "")
set(entries "")
list(LENGTH names count)
set(stub_count 0)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET names ${i} name)
    list(GET declared_as ${i} declaration)
    if(NOT name STREQUAL declaration AND declaration IN_LIST names)
      string(APPEND stubs "    .globl ${name}\n    .type ${name}, @function\n    .set ${name}, ${declaration}\n\n")
      string(APPEND aliases "    {\"${name}\", \"${declaration}\"},\n")
      string(APPEND entries "    {\"${name}\", reinterpret_cast<void*>(&ShimEntry_${declaration}), &shimTarget_${declaration}},\n")
      continue()
    endif()
    math(EXPR stub_count "${stub_count} + 1")
    string(APPEND stubs
      "    .globl ${name}\n    .type ${name}, @function\n"
      "    .globl ShimEntry_${name}\n    .hidden ShimEntry_${name}\n${name}:\nShimEntry_${name}:\n"
      "    call ShimPcThunk\n1:  leal shimTarget_${name}-1b(%eax), %eax\n"
      "    jmp CheckedStdcallStub\n    .size ${name}, . - ${name}\n\n")
    string(APPEND targets
      "__attribute__((visibility(\"hidden\"))) CheckedStdcallTarget shimTarget_${name} = {\n"
      "    nullptr, StdcallArgBytes(static_cast<decltype(&${declaration})>(nullptr)), \"${name}\"};\n"
      "__attribute__((visibility(\"hidden\"))) void ShimEntry_${name}();\n")
    string(APPEND table "    &shimTarget_${name},\n")
    string(APPEND entries "    {\"${name}\", reinterpret_cast<void*>(&ShimEntry_${name}), &shimTarget_${name}},\n")
  endforeach()
endif()
string(APPEND stubs "    .section .note.GNU-stack, \"\", @progbits\n")
string(APPEND targets "}  // extern \"C\"\n\nCheckedStdcallTarget* const kShimTargets[] = {\n${table}    nullptr};\n"
                      "const uint32_t kShimTargetCount = ${stub_count};\n"
                      "const char* const kShimAliases[][2] = {\n${aliases}    {nullptr, nullptr}};\n"
                      "const ShimEntry kShimEntries[] = {\n${entries}    {nullptr, nullptr, nullptr}};\n")

# Rewrite only on change, so that an unchanged list rebuilds nothing.
foreach(pair "dll_shim_stubs.S;stubs" "dll_shim_targets.cpp;targets")
  list(GET pair 0 file)
  list(GET pair 1 variable)
  set(path "${OUT_DIR}/${file}")
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL "${${variable}}")
    file(WRITE "${path}" "${${variable}}")
  endif()
endforeach()
