# `make package`: a Debian package of what `make install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvane Studios")
set(CPACK_PACKAGE_CONTACT "Velmora support <${VELMORA_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match-three puzzle game with food pieces")
set(CPACK_PACKAGE_DESCRIPTION
  "Swap two neighbouring food pieces on an 8 by 8 board to line up three or
more of a kind; lines are eaten, the pieces above fall, and filling the time
bar completes a level. In a window or full screen, with sound effects and
music, records of the best scores and a game kept as you play.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMORA_WEBSITE})
# The dependencies are those of the shared libraries the binary links
# (dpkg-shlibdeps), so they follow the machine the package is built on.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
