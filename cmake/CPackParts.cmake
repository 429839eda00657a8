# Read by cpack after the generated CPackConfig.cmake (CPACK_PROJECT_CONFIG_FILE). The two
# packages carry versions of their own, which one cpack run cannot give, so `make package`
# runs cpack once per package and names it: -D VELLUMAR_PACKAGE_PART=app or =data.
if(VELLUMAR_PACKAGE_PART STREQUAL "app")
  set(CPACK_COMPONENTS_ALL app)
elseif(VELLUMAR_PACKAGE_PART STREQUAL "data")
  set(CPACK_COMPONENTS_ALL data)
  set(CPACK_DEBIAN_PACKAGE_VERSION "${CPACK_VELLUMAR_DATA_VERSION}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_PACKAGE_DESCRIPTION_SUMMARY} (data)")
else()
  message(FATAL_ERROR "The packages are made one at a time, each with its own version: "
    "`make package`, or cpack -D VELLUMAR_PACKAGE_PART=app (then =data) in the build folder")
endif()
