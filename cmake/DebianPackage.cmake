# `make package`: the install above as one Debian package, its run-time dependencies found by
# dpkg-shlibdeps from the libraries and programs it holds, plus what programs open with dlopen and
# what the static archives and headers need to link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zaq-sdk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ZAQ picture button maintainers <zaq-maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture buttons and their component class library (SDK)")
set(CPACK_PACKAGE_DESCRIPTION "TZAQButton is a picture button for a component-style class library: it clicks,
hot-tracks, toggles in groups and draws a background picture for each state.

This package holds the headers, the shared run-time libraries and the package
ZAQ, the static archives, the accessibility bridge, zaqdesigner and formconv,
the CMake and pkg-config files, the documentation and the examples.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps must see the libraries of this package too, by the folders they are installed in.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libxcb1, libxcb-shm0, libwayland-client0, libwayland-cursor0, libxkbcommon0, libharfbuzz0b, libpixman-1-dev, libfreetype-dev, libfontconfig-dev, libfribidi-dev, libpng-dev, libjpeg62-turbo-dev, libgif-dev")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libxkbcommon0, libdbus-1-3, fonts-dejavu-core, fonts-noto-core, fonts-noto-color-emoji")
# The loader's cache is refreshed by dpkg's trigger rather than by scripts of the package's own.
configure_file(${CMAKE_SOURCE_DIR}/cmake/sdk/triggers ${CMAKE_BINARY_DIR}/sdk/triggers COPYONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/sdk/triggers)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};sdk;/")
include(CPack)
