# What `cmake --install` puts under the prefix, and the Debian package made from it
# (`cpack -G DEB`). With the default directories:
#
#   bin/VFE, bin/rfconv, bin/vfgen,  the programs users start from PATH
#   bin/vfmake
#   bin/vfe-install                 a relative symbolic link to the installer; the
#                                   installer itself is never on PATH as "install",
#                                   which would hide the system's command of that name
#   libexec/veldo-forge/install     the installer, beside its distribution: SETUP.EXE,
#                                   vfak.zip, vfutil.zip, configs.zip, setup.hlp,
#                                   README.VF (the installer finds the distribution in
#                                   its own directory, through the link too)
#   share/veldo-forge/help/         veldo.hlp and setup.hlp, readable on their own
#   share/doc/veldo-forge/          README.md and docs/*.md
#   share/man/man1/                 a manual page for every program (docs/man/)
#
# `--strip` strips the programs and the installer, and vfak.zip is always made again at
# install time from the programs just installed, so the programs a full installation
# unpacks are those in bin/.
#
# A new program: add its target to VELDO_PATH_PROGRAMS and its page to VELDO_MAN_PAGES;
# the install tests take both lists from here (build/packaging/installed.cmake).

include(GNUInstallDirs)

set(VELDO_PACKAGE veldo-forge)
set(VELDO_PACKAGE_VERSION 3.00)

# Programs installed in bin/, by target name (the file keeps the target's output name).
set(VELDO_PATH_PROGRAMS
  VFE
  rfconv
  vfgen
  vfmake)
# Manual pages, section 1, from the source root.
set(VELDO_MAN_PAGES
  docs/man/VFE.1
  docs/man/rfconv.1
  docs/man/vfe-install.1
  docs/man/vfgen.1
  docs/man/vfmake.1)
# Documentation, from the source root; docs/ keeps its folder so that the README's
# links hold.
set(VELDO_DOC_FILES README.md)
set(VELDO_DOC_DOCS
  docs/architecture.md
  docs/fuzzing.md
  docs/make-dialect.md
  docs/platform.md)
# The installer's command on PATH.
set(VELDO_INSTALLER_COMMAND vfe-install)

set(veldo_dist_dest ${CMAKE_INSTALL_LIBEXECDIR}/${VELDO_PACKAGE})
set(veldo_share_dest ${CMAKE_INSTALL_DATADIR}/${VELDO_PACKAGE})
set(veldo_doc_dest ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VELDO_PACKAGE})

install(TARGETS ${VELDO_PATH_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installer under its own name (the target's file is bin/installer, see
# CMakeLists.txt); stripped by hand, since only install(TARGETS) strips.
install(PROGRAMS $<TARGET_FILE:installer> DESTINATION ${veldo_dist_dest} RENAME install)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\"
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${veldo_dist_dest}/install\"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"strip failed on the installer\")
    endif()
  endif()")

# The distribution as build/dist holds it, but for its copy of the installer (the
# target above, so that --strip reaches it) and vfak.zip (made below).
set(veldo_dist_files ${dist_outputs})
list(FILTER veldo_dist_files EXCLUDE REGEX "/(install|vfak\\.zip)$")
install(FILES ${veldo_dist_files} DESTINATION ${veldo_dist_dest})

if(VELDO_ZIP)
  install(CODE "
    set(VELDO_ZIP \"${VELDO_ZIP}\")
    set(VELDO_HELP \"${dist_help}\")
    set(VELDO_BIN_DIR \"${CMAKE_INSTALL_BINDIR}\")
    set(VELDO_DIST_DIR \"${veldo_dist_dest}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/install_vfak.cmake\")")
endif()

# bin/vfe-install -> the installer, by a relative path so that the tree can move.
file(RELATIVE_PATH veldo_installer_link_target
     /${CMAKE_INSTALL_BINDIR} /${veldo_dist_dest}/install)
set(veldo_installer_link ${CMAKE_BINARY_DIR}/packaging/${VELDO_INSTALLER_COMMAND})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ${veldo_installer_link_target} ${veldo_installer_link} SYMBOLIC)
install(FILES ${veldo_installer_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

file(GLOB veldo_help_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/help/*.hlp)
install(FILES ${veldo_help_files} DESTINATION ${veldo_share_dest}/help)

list(TRANSFORM VELDO_MAN_PAGES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE veldo_man_paths)
install(FILES ${veldo_man_paths} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
list(TRANSFORM VELDO_DOC_FILES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE veldo_doc_paths)
install(FILES ${veldo_doc_paths} DESTINATION ${veldo_doc_dest})
list(TRANSFORM VELDO_DOC_DOCS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE veldo_doc_paths)
install(FILES ${veldo_doc_paths} DESTINATION ${veldo_doc_dest}/docs)

# What the install tests check: the lists above and the directories they went to.
set(veldo_programs_files)
foreach(program ${VELDO_PATH_PROGRAMS})
  list(APPEND veldo_programs_files $<TARGET_FILE_NAME:${program}>)
endforeach()
set(veldo_man_names)
foreach(page ${VELDO_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  list(APPEND veldo_man_names ${name})
endforeach()
list(JOIN veldo_programs_files " " veldo_programs_files)
list(JOIN veldo_man_names " " veldo_man_names)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/installed.sh CONTENT
"# Written by cmake/install_rules.cmake; read by the install tests.
package=${VELDO_PACKAGE}
bindir=${CMAKE_INSTALL_BINDIR}
distdir=${veldo_dist_dest}
sharedir=${veldo_share_dest}
docdir=${veldo_doc_dest}
mandir=${CMAKE_INSTALL_MANDIR}
installer_command=${VELDO_INSTALLER_COMMAND}
programs=(${veldo_programs_files})
man_pages=(${veldo_man_names})
zip_made=$<IF:$<BOOL:${VELDO_ZIP}>,1,0>
")

# The Debian package: cpack -G DEB in the build directory.
set(CPACK_PACKAGE_NAME ${VELDO_PACKAGE})
set(CPACK_PACKAGE_VERSION ${VELDO_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "VELDO-FORGE")
set(CPACK_PACKAGE_CONTACT "VELDO-FORGE maintainers <veldo-forge@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "menu-driven make file generator for C and assembler projects")
set(CPACK_PACKAGE_DESCRIPTION
    "VFE writes make files, linker response files and lint and documentation lists of C and assembler projects from full-screen menus; vfgen writes the same from the command line; vfmake builds the program from the make file, with tools on the host or inside DOSBox; vfe-install sets up its shared files; rfconv renames old linker response files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The libraries' packages come from dpkg-shlibdeps (dpkg-dev), which CPack runs
# through `file`; without them the package names none.
find_program(VELDO_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VELDO_FILE_COMMAND file)
if(VELDO_DPKG_SHLIBDEPS AND VELDO_FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# The installer unpacks its archives with Info-ZIP unzip.
set(CPACK_DEBIAN_PACKAGE_DEPENDS unzip)
# vfmake --dosbox runs the user's DOS tools in DOSBox; building with host tools needs none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS dosbox)
include(CPack)
