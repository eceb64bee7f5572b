# What a Linux desktop needs to list, launch and group the app: the desktop entry, the AppStream
# metainfo and the icon in the hicolor theme. Included from the app's folder, whose executable and
# window icon it serves. The PNG sizes are drawn from the one SVG at build time.
include(GNUInstallDirs)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(BRINDLECAST_EXECUTABLE brindlecast)
set(BRINDLECAST_ICON_SVG ${PROJECT_SOURCE_DIR}/data/${BRINDLECAST_APP_ID}.svg)
set(BRINDLECAST_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(BRINDLECAST_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor)

set(BRINDLECAST_ICON_PNGS)
foreach(size ${BRINDLECAST_ICON_SIZES})
  set(png ${BRINDLECAST_ICON_DIR}/${size}x${size}/apps/${BRINDLECAST_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRINDLECAST_ICON_DIR}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${BRINDLECAST_ICON_SVG}
    DEPENDS ${BRINDLECAST_ICON_SVG}
    VERBATIM)
  list(APPEND BRINDLECAST_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${BRINDLECAST_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${PROJECT_SOURCE_DIR}/data/${BRINDLECAST_APP_ID}.desktop.in
               ${CMAKE_CURRENT_BINARY_DIR}/${BRINDLECAST_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/${BRINDLECAST_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${BRINDLECAST_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${BRINDLECAST_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${BRINDLECAST_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
