# Turns the shader sources into per-line string arrays with their line counts:
#   cmake -DSHADER_DIR=<render/shaders> -DCONSTANTS=<render/kxglslconst.h> -DOUTPUT=<file.cpp> -P embedshaders.cmake
# Each source begins with the "#define KXGLSL_" lines of the constants header, an empty
# line and the precision words, then the listed files; every line keeps its newline.
cmake_minimum_required(VERSION 3.20)
include(${SHADER_DIR}/shaders.cmake)

# The lines of a file as a list; semicolons and brackets, which CMake lists treat
# specially, are held as placeholders until the line is written.
function(kx_read_lines path out)
  file(READ ${path} text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE ";" "@KXSEMI@" text "${text}")
  string(REPLACE "[" "@KXOPEN@" text "${text}")
  string(REPLACE "]" "@KXCLOSE@" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

kx_read_lines(${CONSTANTS} header_lines)
set(prologue "")
foreach(line IN LISTS header_lines)
  if(line MATCHES "^#define KXGLSL_")
    list(APPEND prologue "${line}")
  endif()
endforeach()
list(APPEND prologue "" "#ifdef GL_ES" "#define LOWP lowp" "#define MIDP mediump" "#define HIGHP highp"
  "#else" "#define LOWP" "#define MIDP" "#define HIGHP" "#endif" "")

set(code "// Made by render/embedshaders.cmake from render/shaders/; do not edit.\n")
string(APPEND code "#include \"render/kxglslsource.h\"\n")
foreach(entry IN LISTS KX_SHADERS)
  string(REPLACE " " ";" parts "${entry}")
  list(POP_FRONT parts name)
  set(lines "${prologue}")
  foreach(part IN LISTS parts)
    kx_read_lines(${SHADER_DIR}/${part} part_lines)
    list(APPEND lines "${part_lines}")
  endforeach()
  list(LENGTH lines count)
  string(APPEND code "\nextern const char *const ${name}[] = {\n")
  foreach(line IN LISTS lines)
    string(REPLACE "@KXSEMI@" ";" line "${line}")
    string(REPLACE "@KXOPEN@" "[" line "${line}")
    string(REPLACE "@KXCLOSE@" "]" line "${line}")
    string(APPEND code "    \"${line}\\n\",\n")
  endforeach()
  string(APPEND code "};\nextern const int ${name}_nLine = ${count};\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "${code}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
