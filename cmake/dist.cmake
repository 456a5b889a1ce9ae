# The installer's distribution, build/dist: what a user installs from.
#
#   install      the installer (never put on PATH)
#   SETUP.EXE    marks the first distribution disk
#   vfak.zip     the programs VFE.EXE and RFCONV.EXE, the links VFE and rfconv to
#                them (stored as links: zip -y), and the help file veldo.hlp. The
#                programs carry the .EXE extension so that an update installation's
#                "*.EXE" replaces exactly them; users type VFE and rfconv.
#   vfutil.zip   TEMPLATE.VF, SPECLIBS.VF and the sample project SAMPLE*.*
#   configs.zip  every brand's definition files, flat, one extension per brand
#   setup.hlp, README.VF
#
# Inputs written elsewhere in the tree are taken as they exist at configure time
# (file(GLOB CONFIGURE_DEPENDS)), so a missing one leaves its archive smaller instead
# of breaking the build; archives are made again when an input changes.

find_program(VELDO_ZIP zip)
set(dist_dir ${CMAKE_BINARY_DIR}/dist)
set(dist_stage ${CMAKE_BINARY_DIR}/dist-stage)
set(src ${CMAKE_CURRENT_SOURCE_DIR})

file(GLOB dist_help CONFIGURE_DEPENDS ${src}/data/help/veldo.hlp)
file(GLOB dist_support CONFIGURE_DEPENDS ${src}/data/support/TEMPLATE.VF
     ${src}/data/support/SPECLIBS.VF)
file(GLOB dist_samples CONFIGURE_DEPENDS ${src}/data/samples/SAMPLE*.*)
file(GLOB dist_configs CONFIGURE_DEPENDS ${src}/data/configs/*/*)
file(GLOB dist_texts CONFIGURE_DEPENDS ${src}/data/help/setup.hlp ${src}/data/README.VF)

set(dist_outputs)

add_custom_command(
  OUTPUT ${dist_dir}/install
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:installer> ${dist_dir}/install
  DEPENDS installer
  COMMENT "Distribution: install")
list(APPEND dist_outputs ${dist_dir}/install)

add_custom_command(
  OUTPUT ${dist_dir}/SETUP.EXE
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}
  COMMAND ${CMAKE_COMMAND} -E echo "VELDO-FORGE 3.00 distribution disk 1" > ${dist_dir}/SETUP.EXE
  COMMENT "Distribution: SETUP.EXE")
list(APPEND dist_outputs ${dist_dir}/SETUP.EXE)

foreach(file ${dist_texts})
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${dist_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${dist_dir}/${name}
    DEPENDS ${file})
  list(APPEND dist_outputs ${dist_dir}/${name})
endforeach()

if(VELDO_ZIP)
  # vfak.zip: staged so that the archive holds the DOS names and the links.
  set(vfak_stage ${dist_stage}/vfak)
  set(vfak_names VFE.EXE RFCONV.EXE VFE rfconv)
  set(vfak_help_copy)
  if(dist_help)
    list(APPEND vfak_names veldo.hlp)
    set(vfak_help_copy COMMAND ${CMAKE_COMMAND} -E copy ${dist_help} ${vfak_stage}/veldo.hlp)
  endif()
  file(MAKE_DIRECTORY ${vfak_stage})
  add_custom_command(
    OUTPUT ${dist_dir}/vfak.zip
    COMMAND ${CMAKE_COMMAND} -E rm -f ${vfak_names}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:VFE> ${vfak_stage}/VFE.EXE
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:rfconv> ${vfak_stage}/RFCONV.EXE
    COMMAND ${CMAKE_COMMAND} -E create_symlink VFE.EXE ${vfak_stage}/VFE
    COMMAND ${CMAKE_COMMAND} -E create_symlink RFCONV.EXE ${vfak_stage}/rfconv
    ${vfak_help_copy}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${dist_dir}/vfak.zip
    COMMAND ${VELDO_ZIP} -q -y -X ${dist_dir}/vfak.zip ${vfak_names}
    WORKING_DIRECTORY ${vfak_stage}
    DEPENDS VFE rfconv ${dist_help}
    COMMENT "Distribution: vfak.zip")
  list(APPEND dist_outputs ${dist_dir}/vfak.zip)

  # vfutil.zip and configs.zip: flat archives of their files (zip -j).
  function(dist_flat_zip name)
    set(files ${ARGN})
    if(files)
      set(make COMMAND ${VELDO_ZIP} -q -j -X ${dist_dir}/${name} ${files})
    else()
      # Nothing written yet: an empty archive still marks its place.
      set(make COMMAND ${CMAKE_COMMAND} -E echo_append)
    endif()
    add_custom_command(
      OUTPUT ${dist_dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${dist_dir}/${name}
      ${make}
      DEPENDS ${files}
      COMMENT "Distribution: ${name}")
    set(dist_outputs ${dist_outputs} ${dist_dir}/${name} PARENT_SCOPE)
  endfunction()
  dist_flat_zip(vfutil.zip ${dist_support} ${dist_samples})
  dist_flat_zip(configs.zip ${dist_configs})
else()
  message(WARNING "Info-ZIP zip not found: build/dist is made without its archives")
endif()

add_custom_target(dist ALL DEPENDS ${dist_outputs})
