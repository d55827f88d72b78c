# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package, made by CPack from the install rules: cpack -G DEB in the build directory
# (scripts/bootstrap.sh package) writes tileeng_VERSION_ARCH.deb. Configure with
# CMAKE_INSTALL_PREFIX=/usr, so that the libraries go where Debian puts them.
set(TILEENG_MAINTAINER "The Veltmoor developers <veltmoor@example.com>" CACHE STRING
    "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tileeng)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TILEENG_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TILEENG_HOMEPAGE})
# Run-time dependencies from the libraries the programs and the window backend link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "tile-engine role-playing game from the DOS era
Veltmoor is a small role-playing game as it played under DOS on a VGA
adapter: a hero walks a scrolling world of 16 x 16 tiles, random encounters
fade into a battle screen, a command menu shows the hero's statistics, and
five slots keep saved games. This port plays exactly as the original did, in
an SDL2 window or without a window from a script.
.
The package holds the game tileeng, the data tool tileeng-data that builds,
checks and converts the game's art, palette and world map, and the game's
own data with its editable sources.")
include(CPack)
