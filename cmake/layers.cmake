# The layers of the tree and the rules that keep them apart.
#
# Every folder of code is one layer: a library (or a program) built from an explicit
# list of its files, which links the layers it names under USES and nothing else.
# USES is the one statement of what a layer may use: the link libraries, the include
# roots and the include check run by ctest (cmake/check_layers.cmake, which reads the
# table written by veldo_write_layer_table) all come from it. A layer can only use
# layers declared before it, so the graph has no cycle.
#
# Include roots: each library has a directory of its own in the build tree,
# include/<library>/, holding one symbolic link per header of its list, at the
# header's path from the source root (include/veldo_make/generator/make/output_names.h
# -> the source). A library is compiled with its own root and, through its PUBLIC
# links, the roots of the layers below it; the source root itself is on no include
# path. A header of a higher layer is therefore not there to be included, and an
# include written upward fails to compile.
#
# Links: every library is also linked whole into a small program of its own
# (build/layers/<library>_links) with only the layers it uses, so that a call into a
# higher layer (through a declaration written by hand, which no include check sees)
# fails the link, whatever the programs happen to pull in.

set(VELDO_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
set(VELDO_LINK_CHECK_MAIN ${CMAKE_BINARY_DIR}/layers/link_check_main.cc)
file(CONFIGURE OUTPUT ${VELDO_LINK_CHECK_MAIN} CONTENT "int main() { return 0; }\n")

# Records one layer and checks its list: every file exists and lies in FOLDER itself
# (not below it: a subfolder is a layer of its own), and every layer in USES is
# already declared.
function(_veldo_layer name kind folder uses files)
  if(NOT files)
    message(FATAL_ERROR "${name}: no FILES")
  endif()
  get_property(known GLOBAL PROPERTY VELDO_LAYERS)
  foreach(use ${uses})
    if(NOT use IN_LIST known)
      message(FATAL_ERROR "${name} uses ${use}, which is not a layer declared before it")
    endif()
  endforeach()
  foreach(file ${files})
    get_filename_component(dir ${file} DIRECTORY)
    if(NOT dir STREQUAL folder)
      message(FATAL_ERROR "${name}: ${file} is not in its folder ${folder}")
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${file})
      message(FATAL_ERROR "${name}: ${file} does not exist")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VELDO_LAYERS ${name})
  set_property(GLOBAL PROPERTY VELDO_LAYER_${name}_KIND ${kind})
  set_property(GLOBAL PROPERTY VELDO_LAYER_${name}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY VELDO_LAYER_${name}_USES ${uses})
  set_property(GLOBAL PROPERTY VELDO_LAYER_${name}_FILES ${files})
endfunction()

# The include root of `target`: a link for each header of `files`. Made again at every
# configure, so a header taken off a list is gone from the root too.
function(_veldo_include_root target files)
  set(root ${VELDO_INCLUDE_ROOT}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(file ${files})
    if(file MATCHES "\\.h$")
      get_filename_component(dir ${root}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${file} ${root}/${file} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# veldo_library(<name> FOLDER <folder> [USES <layer>...] [LINKS <external>...]
#               FILES <file>...)
# A static library of the listed sources and headers (paths from the source root).
function(veldo_library name)
  cmake_parse_arguments(L "" "FOLDER" "USES;LINKS;FILES" ${ARGN})
  _veldo_layer(${name} library "${L_FOLDER}" "${L_USES}" "${L_FILES}")
  list(TRANSFORM L_FILES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE paths)
  add_library(${name} STATIC ${paths})
  target_link_libraries(${name} PUBLIC ${L_USES} ${L_LINKS})
  _veldo_include_root(${name} "${L_FILES}")
  add_executable(${name}_links ${VELDO_LINK_CHECK_MAIN})
  target_link_libraries(${name}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  set_target_properties(${name}_links PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layers)
endfunction()

# veldo_program(<name> FOLDER <folder> USES <layer>... FILES <file>...)
# An executable; its folder may also be a library's (install/main.cc beside the
# installer's library).
function(veldo_program name)
  cmake_parse_arguments(L "" "FOLDER" "USES;LINKS;FILES" ${ARGN})
  _veldo_layer(${name} program "${L_FOLDER}" "${L_USES}" "${L_FILES}")
  list(TRANSFORM L_FILES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE paths)
  add_executable(${name} ${paths})
  target_link_libraries(${name} PRIVATE ${L_USES} ${L_LINKS})
endfunction()

# Test lists (tests/CMakeLists.txt) are recorded too, so that the check can tell a
# test file that is in no list.
function(veldo_record_test_files)
  set_property(GLOBAL APPEND PROPERTY VELDO_TEST_FILES ${ARGN})
endfunction()

# Writes the layer table for cmake/check_layers.cmake.
function(veldo_write_layer_table path)
  get_property(layers GLOBAL PROPERTY VELDO_LAYERS)
  get_property(tests GLOBAL PROPERTY VELDO_TEST_FILES)
  set(text "# Written by cmake/layers.cmake from the layer declarations; do not edit.\n")
  string(APPEND text "set(VELDO_LAYERS \"${layers}\")\n")
  foreach(name ${layers})
    foreach(field KIND FOLDER USES FILES)
      get_property(value GLOBAL PROPERTY VELDO_LAYER_${name}_${field})
      string(APPEND text "set(VELDO_LAYER_${name}_${field} \"${value}\")\n")
    endforeach()
  endforeach()
  string(APPEND text "set(VELDO_TEST_FILES \"${tests}\")\n")
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}" @ONLY)
endfunction()
