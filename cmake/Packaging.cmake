# What `cmake --install` puts where, and the Debian packages `make package` makes of it
# (CPack's DEB generator). The installed app reads its assets from <prefix>/share/vellumar
# only (FileAssetSource::rootsFor) and starts the backend of <prefix>/lib/vellumar beside
# itself (LocalBackendLauncher), so the tree holds no path of the build it came from.
#
# Two components, two packages, as Debian splits a program from its data: `app` (the
# programs, plugins, desktop entry, icons and AppStream data: package vellumar, of the
# machine's architecture) and `data` (everything under share/vellumar and the licence
# notices: package vellumar-data, Architecture all). The data is nine tenths of the bytes
# and changes less often than the program, so an update of the program alone downloads
# only the small package.

include(GNUInstallDirs)

set(VELLUMAR_INSTALL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/vellumar)
# A private folder of the package, as Debian keeps a program's helpers: the backend, the
# one project library it links (tests and tools link it; the app links the objects) and
# the app's plugins.
set(VELLUMAR_INSTALL_PRIVATE_DIR lib/vellumar)

install(TARGETS vellumar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
# The sound and speech plugins, where the app looks for them (PlatformPlugin::foldersFor).
install(TARGETS vellumar-media vellumar-speech LIBRARY DESTINATION ${VELLUMAR_INSTALL_PRIVATE_DIR} COMPONENT app)

# The authored assets and everything the asset generator wrote: assets/ for the app,
# seed/ and packs/ for the local backend.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets DESTINATION ${VELLUMAR_INSTALL_SHARE_DIR} COMPONENT data)
# (OPTIONAL: a build without the generator has none.)
install(DIRECTORY ${VELLUMAR_GENERATED_ASSET_ROOT}/ DESTINATION ${VELLUMAR_INSTALL_SHARE_DIR} OPTIONAL
  COMPONENT data PATTERN ".staging-*" EXCLUDE)
# The licence notices of the texts and data built in, where a packaged program keeps its
# copyright notes too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/licenses/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vellumar/licenses COMPONENT data)

if(TARGET vellumar-backend-emu)
  set_target_properties(vellumar-backend-emu PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS vellumar-backend-emu RUNTIME DESTINATION ${VELLUMAR_INSTALL_PRIVATE_DIR} COMPONENT app)
  if(VELLUMAR_SHARED_LIBS)
    install(TARGETS vellumar_core LIBRARY DESTINATION ${VELLUMAR_INSTALL_PRIVATE_DIR} COMPONENT app)
  endif()
else()
  message(WARNING "No backend emulator in this build: an installed app runs without its local backend")
endif()

# The desktop entry makes the app the handler of "vellumar:" links.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/vellumar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT app)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/app.vellumar.Vellumar.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT app)
install(FILES ${PROJECT_SOURCE_DIR}/assets/images/app_v4.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME vellumar.svg COMPONENT app)
# The icon theme's 256 px size, drawn from the same picture by the asset generator.
if(TARGET vellumar_assetgen)
  set(VELLUMAR_ICON_256 ${CMAKE_BINARY_DIR}/packaging/icons/256x256/vellumar.png)
  add_custom_command(
    OUTPUT ${VELLUMAR_ICON_256}
    COMMAND vellumar_assetgen icon --from ${PROJECT_SOURCE_DIR}/assets/images/app_v4.svg --size 256 --out ${VELLUMAR_ICON_256}
    DEPENDS vellumar_assetgen ${PROJECT_SOURCE_DIR}/assets/images/app_v4.svg
    COMMENT "Drawing the app's 256 px icon"
    VERBATIM
  )
  add_custom_target(vellumar_icon ALL DEPENDS ${VELLUMAR_ICON_256})
  install(FILES ${VELLUMAR_ICON_256} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT app)
else()
  message(WARNING "No asset generator in this build: the installed icon theme has the scalable icon only")
endif()

set(VELLUMAR_PACKAGE_MAINTAINER "Vellumar <packages@${VELLUMAR_WEB_DOMAIN}>" CACHE STRING "Maintainer named in the Debian package")
# The data package's own version: raise it when what the asset generator writes changes
# (a new data set, a changed format), not with every release of the program, so that a
# program update finds the installed data new enough and leaves it as it is.
set(VELLUMAR_DATA_VERSION "0.1.0" CACHE STRING "Version of the vellumar-data package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellumar)
set(CPACK_PACKAGE_VENDOR Vellumar)
set(CPACK_PACKAGE_CONTACT "${VELLUMAR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bible-study workspace for the desktop")
set(CPACK_PACKAGE_DESCRIPTION "Read Scripture in many translations and in Greek and Hebrew, listen to it, study words and
grammar, keep notes, highlights, topics and a journal, and open commentaries, confessions,
hymns, devotionals, quizzes, atlas and chronology beside the text. Started from the menu,
the app runs its own local backend beside itself for sign-in, sync and downloads.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELLUMAR_WEB_SITE_URL}")

set(CPACK_DEBIAN_APP_PACKAGE_NAME vellumar)
# The libraries the programs link, as dpkg-shlibdeps finds them; the project's own library
# is in the package.
set(CPACK_DEBIAN_APP_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
# What the app opens by name, which no link shows: its data, the SQLite driver of its
# preferences and the icon font; the reading fonts and speech where they are there.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS
  "vellumar-data (>= ${VELLUMAR_DATA_VERSION}), libqt6sql6-sqlite, fonts-material-design-icons-iconfont, fonts-dejavu-core")
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS
  "fonts-cardo, fonts-noto-core, fonts-ebgaramond, fonts-inter, fonts-sil-ezra, qt6-speech-speechd-plugin, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_APP_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME vellumar-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
# CPackParts.cmake gives this package its own version.
set(CPACK_VELLUMAR_DATA_VERSION "${VELLUMAR_DATA_VERSION}")
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION education)
# (Its summary line: CPackParts.cmake.)
set(CPACK_DEBIAN_DATA_DESCRIPTION "The built-in Bible texts, lexicons, dictionary, confessions, hymns, atlas and the other
data of Vellumar, and the seed rows and packs of its local backend.")

# The Release build carries no debug information, so the packages hold stripped programs
# and no -dbgsym package is made.
set(CPACK_STRIP_FILES ON)
# Most of the data is JSON: zstd at its default level packs it in seconds and a little
# smaller than gzip does.
set(CPACK_DEBIAN_COMPRESSION_TYPE zstd)
set(CPACK_THREADS 0)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackParts.cmake)
include(CPack)

# Both packages, each with its own version, into the build folder.
add_custom_target(debian-packages
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -D VELLUMAR_PACKAGE_PART=app
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -D VELLUMAR_PACKAGE_PART=data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  USES_TERMINAL
  COMMENT "Packing vellumar and vellumar-data")
