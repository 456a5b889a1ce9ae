# The ready demo for scripts/demo.sh, a project for Debian's 16-bit DOS tool chain
# (bcc and nasm): build/demo/shared (what VELDOFILES names: the setup a new
# installation gets, set up for that tool chain; the definition files of bcc, nasm,
# the demo's linker script and ar86; the project macros, SPECLIBS.VF, the template
# and the help), build/demo/project (a small C and assembler program),
# build/demo/include (the header the project takes from the C library, in the
# directory the demo's template names as its include directory C:\INCLUDE) and
# build/demo/tools (bcclink, the linker script: bcc reads no response file). A file
# is copied again only when its source changed, so what the user saves in the demo
# stays until then.

set(demo_dir ${CMAKE_BINARY_DIR}/demo)
set(demo_shared ${demo_dir}/shared)

# The earlier demo had upper-case sources for a made-up tool chain; in a demo made
# then they would stand beside the new lower-case ones and be picked with them.
foreach(earlier project/MAIN.C project/UTIL.C project/UTIL.H project/FAST.ASM
        include/STDIO.H include/CTYPE.H)
  file(REMOVE ${demo_dir}/${earlier})
endforeach()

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

# The definition files, the project macros and the extra libraries (none: the
# shipped SPECLIBS.VF names libraries bcc does not have).
foreach(name LANG1.VF LANG2.VF LANG3.VF LINKER.VF LIB.VF LASTMACS.VF SPECLIBS.VF)
  demo_copy(${CMAKE_CURRENT_SOURCE_DIR}/data/demo/shared/${name} ${demo_shared}/${name})
endforeach()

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

foreach(dir project include tools)
  file(GLOB demo_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/demo/${dir}/*)
  foreach(file ${demo_files})
    get_filename_component(name ${file} NAME)
    demo_copy(${file} ${demo_dir}/${dir}/${name})
  endforeach()
endforeach()

add_custom_target(demo ALL DEPENDS ${demo_outputs})
