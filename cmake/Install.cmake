# What `cmake --install` puts where: the program under a name that cannot clash in /usr/bin,
# its desktop entry, icons drawn for every size and a scalable one, AppStream metainfo, the
# manual page and the documents.
include(GNUInstallDirs)

set(SETTINGS_APP_ID org.rx4408.settings)
set(SETTINGS_INSTALLED_NAME rx4408-settings)
set(SETTINGS_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SETTINGS_INSTALLED_NAME})
set(SETTINGS_ICON_SIZES 16 24 32 48 64 128 256)

find_program(GZIP_PROGRAM gzip REQUIRED)

install(PROGRAMS $<TARGET_FILE:Settings> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${SETTINGS_INSTALLED_NAME})
# Renamed on the way, so install(TARGETS)' own stripping does not reach it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${SETTINGS_INSTALLED_NAME}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size IN LISTS SETTINGS_ICON_SIZES)
  set(icon ${icon_dir}/${size}/${SETTINGS_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/${size}
    COMMAND boardphoto --icon ${size} ${icon}
    DEPENDS boardphoto
    COMMENT "Drawing the ${size} px desktop icon")
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND icon_files ${icon})
endforeach()
set(scalable_icon ${icon_dir}/scalable/${SETTINGS_APP_ID}.svg)
add_custom_command(
  OUTPUT ${scalable_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/scalable
  COMMAND boardphoto --icon scalable ${scalable_icon}
  DEPENDS boardphoto
  COMMENT "Drawing the scalable desktop icon")
install(FILES ${scalable_icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
list(APPEND icon_files ${scalable_icon})

# Debian wants both compressed to the full and without a time stamp.
set(man_page ${CMAKE_BINARY_DIR}/man/${SETTINGS_INSTALLED_NAME}.1.gz)
set(changelog ${CMAKE_BINARY_DIR}/man/changelog.gz)
add_custom_command(
  OUTPUT ${man_page} ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/${SETTINGS_INSTALLED_NAME}.1 > ${man_page}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/${SETTINGS_INSTALLED_NAME}.1 ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(desktop_files ALL DEPENDS ${icon_files} ${man_page} ${changelog})

install(FILES packaging/${SETTINGS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES packaging/${SETTINGS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md packaging/copyright ${changelog} DESTINATION ${SETTINGS_DOC_DIR})
