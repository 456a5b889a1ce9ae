# The ready demo for scripts/demo.sh: build/demo/shared (what VELDOFILES names: the
# setup a new installation gets, the definition files of the demo brand's C compiler,
# assembler, linker and librarian, the project macros, the template and the help) and
# build/demo/project (a small C project). A file is copied again only when its source
# changed, so what the user saves in the demo stays until then.

set(demo_dir ${CMAKE_BINARY_DIR}/demo)
set(demo_shared ${demo_dir}/shared)
set(demo_project ${demo_dir}/project)

add_executable(write_demo_setup ${CMAKE_CURRENT_SOURCE_DIR}/data/demo/write_demo_setup.cc)
target_link_libraries(write_demo_setup PRIVATE veldo_common)
set_target_properties(write_demo_setup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(demo_outputs)
add_custom_command(
  OUTPUT ${demo_shared}/veldo.ini
  COMMAND ${CMAKE_COMMAND} -E make_directory ${demo_shared}
  COMMAND write_demo_setup ${demo_shared}/veldo.ini
  DEPENDS write_demo_setup
  COMMENT "Demo setup veldo.ini")
list(APPEND demo_outputs ${demo_shared}/veldo.ini)

function(demo_copy from to)
  add_custom_command(
    OUTPUT ${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to}
    DEPENDS ${from})
  set(demo_outputs ${demo_outputs} ${to} PARENT_SCOPE)
endfunction()

# The definition files and project macros: the demo brand of the compiler
# configurations, renamed to the default extension.
foreach(base LANG1 LANG2 LANG3 LINKER LIB LASTMACS)
  demo_copy(${CMAKE_CURRENT_SOURCE_DIR}/data/configs/DEM/${base}.DEM ${demo_shared}/${base}.VF)
endforeach()

foreach(name TEMPLATE.VF SPECLIBS.VF)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/data/support/${name})
    demo_copy(${CMAKE_CURRENT_SOURCE_DIR}/data/support/${name} ${demo_shared}/${name})
  endif()
endforeach()
demo_copy(${CMAKE_CURRENT_SOURCE_DIR}/data/help/veldo.hlp ${demo_shared}/veldo.hlp)

file(GLOB project_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/demo/project/*)
foreach(file ${project_files})
  get_filename_component(name ${file} NAME)
  demo_copy(${file} ${demo_project}/${name})
endforeach()

add_custom_target(demo ALL DEPENDS ${demo_outputs})
