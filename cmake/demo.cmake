# The ready demo for scripts/demo.sh: build/demo/shared (what VELDOFILES names: the
# setup a new installation gets, with linker response files switched on, the
# definition files of the demo brand's C compiler, assembler, linker and librarian,
# the project macros, the template and the help), build/demo/project (a small C
# project) and build/demo/include (the demo compiler's headers that the project
# includes, which the demo's template names as its include directory C:\INCLUDE). A
# file is copied again only when its source changed, so what the user saves in the
# demo stays until then.

set(demo_dir ${CMAKE_BINARY_DIR}/demo)
set(demo_shared ${demo_dir}/shared)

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

demo_copy(${CMAKE_CURRENT_SOURCE_DIR}/data/support/SPECLIBS.VF ${demo_shared}/SPECLIBS.VF)

# The shipped template with its include directory switched on.
set(template_from ${CMAKE_CURRENT_SOURCE_DIR}/data/support/TEMPLATE.VF)
set(template_script ${CMAKE_CURRENT_SOURCE_DIR}/cmake/demo_template.cmake)
add_custom_command(
  OUTPUT ${demo_shared}/TEMPLATE.VF
  COMMAND ${CMAKE_COMMAND} -DFROM=${template_from} -DTO=${demo_shared}/TEMPLATE.VF
          -P ${template_script}
  DEPENDS ${template_from} ${template_script}
  COMMENT "Demo template TEMPLATE.VF")
list(APPEND demo_outputs ${demo_shared}/TEMPLATE.VF)
demo_copy(${CMAKE_CURRENT_SOURCE_DIR}/data/help/veldo.hlp ${demo_shared}/veldo.hlp)

foreach(dir project include)
  file(GLOB demo_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/demo/${dir}/*)
  foreach(file ${demo_files})
    get_filename_component(name ${file} NAME)
    demo_copy(${file} ${demo_dir}/${dir}/${name})
  endforeach()
endforeach()

add_custom_target(demo ALL DEPENDS ${demo_outputs})
