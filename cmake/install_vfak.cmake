# Run by `cmake --install` (cmake/install_rules.cmake) after the programs are in place:
# makes the distribution's vfak.zip again from the installed VFE and rfconv, so that a
# full installation unpacks the same (stripped, with --strip) programs as bin/ holds.
# The archive holds what build/dist's does (cmake/dist.cmake): VFE.EXE, RFCONV.EXE,
# the links VFE and rfconv to them, and veldo.hlp.
#
# Inputs: VELDO_ZIP, VELDO_HELP (may be empty), VELDO_BIN_DIR and VELDO_DIST_DIR
# (relative to the prefix).

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(dist "${root}/${VELDO_DIST_DIR}")
# Staged inside the install tree, so that installs into different places never meet.
set(stage "${dist}/.vfak-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY_FILE "${root}/${VELDO_BIN_DIR}/VFE" "${stage}/VFE.EXE")
file(COPY_FILE "${root}/${VELDO_BIN_DIR}/rfconv" "${stage}/RFCONV.EXE")
file(CREATE_LINK VFE.EXE "${stage}/VFE" SYMBOLIC)
file(CREATE_LINK RFCONV.EXE "${stage}/rfconv" SYMBOLIC)
set(names VFE.EXE RFCONV.EXE VFE rfconv)
if(VELDO_HELP)
  file(COPY_FILE "${VELDO_HELP}" "${stage}/veldo.hlp")
  list(APPEND names veldo.hlp)
endif()
message(STATUS "Installing: ${dist}/vfak.zip")
file(REMOVE "${dist}/vfak.zip")
execute_process(COMMAND "${VELDO_ZIP}" -q -y -X "${dist}/vfak.zip" ${names}
                WORKING_DIRECTORY "${stage}" RESULT_VARIABLE status)
file(REMOVE_RECURSE "${stage}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zip could not make ${dist}/vfak.zip (${status})")
endif()
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${dist}/vfak.zip")
