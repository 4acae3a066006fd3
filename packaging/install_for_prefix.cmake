# Runs when the files are installed, with CMAKE_INSTALL_PREFIX the prefix they go to (DESTDIR, when
# set, is added by file(INSTALL)). Writes the menu entry and the launcher for that prefix, so that
# the entry runs the launcher that is there and the launcher the program and the settings file
# that are there, and installs the settings file. Given by the build: TABEL_PACKAGING_SOURCE,
# TABEL_PACKAGING_BINARY, TABEL_BINDIR, TABEL_DATADIR, TABEL_SYSCONFDIR (as configured).
include(${TABEL_PACKAGING_SOURCE}/install_dirs.cmake)

tabel_install_dir(TABEL_FULL_BINDIR "${CMAKE_INSTALL_PREFIX}" "${TABEL_BINDIR}")
tabel_install_dir(TABEL_FULL_DATADIR "${CMAKE_INSTALL_PREFIX}" "${TABEL_DATADIR}")
tabel_install_dir(TABEL_FULL_SYSCONFDIR "${CMAKE_INSTALL_PREFIX}" "${TABEL_SYSCONFDIR}" SETTINGS)
tabel_desktop_exec_argument(TABEL_LAUNCHER_EXEC "${TABEL_FULL_BINDIR}/tabel-launch")
tabel_shell_word(TABEL_SETTINGS_FILE_WORD "${TABEL_FULL_SYSCONFDIR}/tabel.conf")
tabel_shell_word(TABEL_PROGRAM_WORD "${TABEL_FULL_BINDIR}/tabel")

set(written ${TABEL_PACKAGING_BINARY}/for-install)
configure_file(${TABEL_PACKAGING_SOURCE}/tabel-launch.in ${written}/tabel-launch @ONLY)
configure_file(${TABEL_PACKAGING_SOURCE}/tabel.desktop.in ${written}/tabel.desktop @ONLY)

file(INSTALL ${written}/tabel-launch DESTINATION "${TABEL_FULL_BINDIR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(INSTALL ${written}/tabel.desktop DESTINATION "${TABEL_FULL_DATADIR}/applications")
file(INSTALL ${TABEL_PACKAGING_SOURCE}/tabel.conf DESTINATION "${TABEL_FULL_SYSCONFDIR}")
