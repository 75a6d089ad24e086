# Install rules and the package files users build against:
#   <prefix>/lib/libzyapi.so, libzyapi_prev.so, libzyapi_early.so, libzyhost.so
#   <prefix>/include/zyapi/zy_*.h                       the public headers only
#   <prefix>/lib/cmake/zyapi/                           find_package(zyapi)
#   <prefix>/lib/pkgconfig/zyapi.pc (and one per earlier level)
# Both package files are relocatable: they find the prefix from where they lie,
# so `cmake --install <build> --prefix <anywhere>` gives a working package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZYAPI_VERSION 0.1.0)
set(ZYAPI_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zyapi)
set(ZYAPI_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS zyapi zyapi_prev zyapi_early zyhost
        EXPORT zyapiTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

file(GLOB ZYAPI_PUBLIC_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/*.h)
install(FILES ${ZYAPI_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zyapi)

# Imported targets zyapi::zyapi, zyapi::zyapi_prev, zyapi::zyapi_early, zyapi::zyhost.
install(EXPORT zyapiTargets NAMESPACE zyapi:: DESTINATION ${ZYAPI_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/zyapiConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/zyapiConfig.cmake
                              INSTALL_DESTINATION ${ZYAPI_CMAKE_DIR}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/zyapiConfigVersion.cmake
                                 VERSION ${ZYAPI_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/zyapiConfig.cmake
              ${PROJECT_BINARY_DIR}/package/zyapiConfigVersion.cmake
        DESTINATION ${ZYAPI_CMAKE_DIR})

# pkg-config: the prefix is the .pc file's directory, up as many levels as the
# library directory is deep (lib/pkgconfig -> ../.., lib/<multiarch>/pkgconfig
# -> ../../..). An absolute library directory cannot move with the prefix.
if(IS_ABSOLUTE "${ZYAPI_PKGCONFIG_DIR}")
  set(ZYAPI_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH up /zyapi-prefix/${ZYAPI_PKGCONFIG_DIR} /zyapi-prefix)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(ZYAPI_PC_PREFIX "\${pcfiledir}/${up}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(ZYAPI_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(ZYAPI_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
# zyapi.pc for the current level; zyapi_prev.pc and zyapi_early.pc for the others.
foreach(level zyapi zyapi_prev zyapi_early)
  set(ZYAPI_PC_NAME ${level})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/zyapi.pc.in ${PROJECT_BINARY_DIR}/package/${level}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/${level}.pc DESTINATION ${ZYAPI_PKGCONFIG_DIR})
endforeach()
