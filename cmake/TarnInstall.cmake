# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it:
#   bin/tarn, bin/tarn-backend            the game and the local backend
#   share/tarn/                           the assets, where both programs look for them
#   share/applications/tarn.desktop       the desktop entry
#   share/icons/hicolor/128x128/apps/tarn.png   the icon, drawn at build time from the game's art
install(TARGETS tarn tarn-backend RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tarn")
include(TarnEnvironment)
install(FILES "${PROJECT_SOURCE_DIR}/game/app/tarn.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${TARN_ICON}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tarn")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Army game: lead summoned minions against towers, guards and humans")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "tarn")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarn developers <tarn@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The shared libraries' packages come from dpkg-shlibdeps (runtime packages, never the -dev ones);
# the fonts the game draws with are data it opens by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, fonts-noto-color-emoji")
set(CPACK_STRIP_FILES ON)
include(CPack)
