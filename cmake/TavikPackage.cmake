# The Debian package: `cpack -G DEB` in a build folder makes
# tavik_<version>_<arch>.deb of what the install rules put under /usr, its
# run-time dependencies worked out from the program's shared libraries, its
# maintainer TAVIK_PACKAGE_MAINTAINER.
set(CPACK_PACKAGE_NAME tavik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavik! team")
set(CPACK_PACKAGE_CONTACT "${TAVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cheerful 2D arcade game of bubbles")
# Each line here is a line of the control file's long description, which
# Debian wants within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Tavik, a round little creature, follows your mouse across the playfield
and shoots while you hold the left button. Bubbles split in two when shot,
and the tiny ones may drop stars, hearts, extra time or a new weapon. Five
worlds of five levels and a bonus round each lead to the end boss.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
