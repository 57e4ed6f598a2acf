# `cpack -G DEB` in the build directory makes the Debian package of what cmake/Install.cmake
# installs. Shared-library dependencies come from dpkg-shlibdeps; the rest are what the program
# needs at run time without linking it: the faces the layout is drawn with, and Qt's platform
# plugins (libqt6gui6 only recommends them).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SETTINGS_INSTALLED_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The RX-4408 Settings developers <settings@rx4408.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jumper-setup guide for the RX-4408 I/O card")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a photograph of the RX-4408 isolated-input and relay card with
coloured circles over its jumper blocks. Type a base address, pick an
interrupt level or tick the input filters, and the program draws the card's
jumpers as they must be set, jumper by jumper. Run it with the card in hand
before you install the card; it needs neither the card nor its driver.")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
