# The SDK as `cmake --install` lays it out (GNUInstallDirs): public headers under include/zaq, the
# shared run-time libraries and the package ZAQ with versioned sonames, the static archives, the
# accessibility bridge in the zaq folder beside the libraries (where the run-time library looks),
# zaqdesigner and formconv with their manual pages, the documentation and the examples, the CMake
# package ZAQ and the pkg-config files zaq and zaq-static.
include(CMakePackageConfigHelpers)
include(cmake/PublicHeaders.cmake)

set(ZAQ_INCLUDE_SUBDIR ${CMAKE_INSTALL_INCLUDEDIR}/zaq)
set(ZAQ_CMAKE_SUBDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZAQ)
set(ZAQ_BRIDGE_SUBDIR ${CMAKE_INSTALL_LIBDIR}/zaq)

foreach(header ${ZAQ_PUBLIC_COMPONENT_HEADERS})
  install(FILES ${header} DESTINATION ${ZAQ_INCLUDE_SUBDIR} COMPONENT sdk)
endforeach()
foreach(header ${ZAQ_PUBLIC_LIBRARY_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES lib/${header} DESTINATION ${ZAQ_INCLUDE_SUBDIR}/${folder} COMPONENT sdk)
endforeach()

install(TARGETS zaq_rtl zaq_vcl ZAQ LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk)
install(TARGETS zaq_classlib_static zaq_component_static ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk)
if(TARGET zaqaccessibility)
  install(TARGETS zaqaccessibility LIBRARY DESTINATION ${ZAQ_BRIDGE_SUBDIR} COMPONENT sdk)
endif()

# The designer runs from any prefix: it finds the shared class library beside it.
file(RELATIVE_PATH ZAQ_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(zaqdesigner PROPERTIES INSTALL_RPATH "$ORIGIN/${ZAQ_BIN_TO_LIB}")
install(TARGETS zaqdesigner formconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sdk)
# Manual pages and the Debian changelog compressed reproducibly (no name or time stamp), as Debian ships them.
foreach(page docs/man/zaqdesigner.1 docs/man/formconv.1 cmake/sdk/changelog.Debian)
  get_filename_component(name ${page} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/sdk/${name}.gz)
  add_custom_command(OUTPUT ${compressed} COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/${page} > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/${page} COMMENT "Compressing ${name}")
  list(APPEND ZAQ_COMPRESSED_DOCS ${compressed})
endforeach()
add_custom_target(zaq_compressed_docs ALL DEPENDS ${ZAQ_COMPRESSED_DOCS})
install(FILES ${CMAKE_BINARY_DIR}/sdk/zaqdesigner.1.gz ${CMAKE_BINARY_DIR}/sdk/formconv.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT sdk)
install(FILES cmake/sdk/copyright ${CMAKE_BINARY_DIR}/sdk/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT sdk)

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT sdk)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT sdk
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "man" EXCLUDE)
# Sources only: not what building an example inside the tree leaves behind.
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT sdk
  PATTERN "build*" EXCLUDE PATTERN "*.o" EXCLUDE REGEX "runtime-packages/runtime-packages$" EXCLUDE)

# The CMake package, relocatable: it finds the prefix from where it lies.
configure_package_config_file(cmake/sdk/ZAQConfig.cmake.in ${CMAKE_BINARY_DIR}/sdk/ZAQConfig.cmake
  INSTALL_DESTINATION ${ZAQ_CMAKE_SUBDIR}
  PATH_VARS ZAQ_INCLUDE_SUBDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_BINDIR ZAQ_BRIDGE_SUBDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/sdk/ZAQConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/sdk/ZAQConfig.cmake ${CMAKE_BINARY_DIR}/sdk/ZAQConfigVersion.cmake
  cmake/sdk/ZAQForms.cmake cmake/Resources.cmake DESTINATION ${ZAQ_CMAKE_SUBDIR} COMPONENT sdk)

# pkg-config files, relocatable through ${pcfiledir}.
set(ZAQ_PKGCONFIG_SUBDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH ZAQ_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${ZAQ_PKGCONFIG_SUBDIR} ${CMAKE_INSTALL_PREFIX})
foreach(pc zaq zaq-static)
  configure_file(cmake/sdk/${pc}.pc.in ${CMAKE_BINARY_DIR}/sdk/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/sdk/${pc}.pc DESTINATION ${ZAQ_PKGCONFIG_SUBDIR} COMPONENT sdk)
endforeach()
