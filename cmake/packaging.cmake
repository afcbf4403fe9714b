# SPDX-License-Identifier: MIT
# The Debian package: `make package` builds the release preset and runs cpack on it, which leaves
# bazvik_<version>_<arch>.deb in build/release. Its dependencies come from dpkg-shlibdeps (the
# Qt 6, C and C++ runtime libraries the programs link against), plus Qt's platform plugins,
# which the Qt libraries only recommend but without which no window can open.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bazvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Bazvik")
set(BAZVIK_PACKAGE_MAINTAINER
    "Bazvik maintainers <maintainers@users.noreply.c-seed-7e6cab67.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${BAZVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "callsign prefix, beam heading and distance for radio amateurs")
# The programs are stripped as Debian's own packages are (see strip_programs.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_programs.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# update-cty checks the server's certificate against the system's certificate authorities. It
# opens libcurl only when it downloads, so the shared-library scan does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, ca-certificates, libcurl4")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "hamradio-files, libhamlib-utils")
# The long description; cpack puts the summary above it and indents it as Debian's control file
# wants (an empty line becomes " .").
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Type the beginning of a callsign and Bazvik shows, as you type, the country
it belongs to: the country key, the country's name, its CQ zone, the
great-circle beam heading from your home station in whole degrees and the
distance in whole statute miles.

The package holds the window program bazvik with its desktop menu entry and
help, current country data made from the country files that contest and
logging programs use, and the command-line companion bazvik-cli, which gives
scripts the same answers and brings the country data up to date from a newer
cty.dat.")

include(CPack)
