# Installs like a desktop program: bin/lifeline, share/lifeline/ with the assets and the generated sounds,
# a menu entry and an icon. The game looks for share/lifeline beside its bin/ at start-up and falls back
# to the build tree's folders, so a build runs in place and an installed copy runs anywhere.
include(GNUInstallDirs)

install(TARGETS lifeline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lifeline)
install(DIRECTORY ${LIFELINE_GENERATED_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lifeline)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lifeline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/sprites/ui/AppIcon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME lifeline.svg)

# cpack -G DEB (in the build folder) makes the Debian package.
set(CPACK_PACKAGE_NAME lifeline)
set(CPACK_PACKAGE_VENDOR "The Lifeline team")
set(CPACK_PACKAGE_CONTACT "The Lifeline team <lifeline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait puzzle game: draw a rope and bring people to safety")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps; the fonts are found through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl, SDL_mixer, SDL_image, SDL_ttf and fontconfig are opened at run time, so the package tools do not
# see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fontconfig, libfontconfig1, libcurl4, \
libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0")
include(CPack)

# Packs the .deb into a scratch folder, unpacks it with dpkg-deb -x and starts the unpacked copy headless.
if(LIFELINE_BUILD_TESTS)
  add_test(NAME PackageInstallsAndRuns
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSCRATCH=${CMAKE_BINARY_DIR}/package-test
                   -P ${CMAKE_SOURCE_DIR}/cmake/PackageTest.cmake)
  # Packing copies every asset; keep it out of the way of the other tests' disk use.
  set_tests_properties(PackageInstallsAndRuns PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
endif()
