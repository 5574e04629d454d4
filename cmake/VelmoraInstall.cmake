# Installing the game: the binary in games/ (as Debian's games are),
# everything it reads at run time in share/velmora/ (found from the binary's
# own place, so any prefix works), and what a desktop needs to list it: the
# entry, the icons, the AppStream metainfo and the manual page.
set(VELMORA_APP_ID example.velmora.Velmora)
set(VELMORA_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
set(VELMORA_DATA_SOURCE_DIR ${CMAKE_SOURCE_DIR}/data)

# The desktop entry and the metainfo get the translations of po/ (msgfmt
# --desktop or --xml with every catalog of po/LINGUAS); without msgfmt they
# are copied as they are written.
find_program(VELMORA_MSGFMT msgfmt)
file(GLOB VELMORA_CATALOGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
function(velmora_desktop_text name kind)
  if(VELMORA_MSGFMT)
    set(make ${VELMORA_MSGFMT} ${kind} --template=${VELMORA_DATA_SOURCE_DIR}/${name}
      -d ${CMAKE_SOURCE_DIR}/po -o ${VELMORA_DESKTOP_DIR}/${name})
  else()
    set(make ${CMAKE_COMMAND} -E copy ${VELMORA_DATA_SOURCE_DIR}/${name}
      ${VELMORA_DESKTOP_DIR}/${name})
  endif()
  add_custom_command(OUTPUT ${VELMORA_DESKTOP_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_DESKTOP_DIR}
    COMMAND ${make}
    DEPENDS ${VELMORA_DATA_SOURCE_DIR}/${name} ${CMAKE_SOURCE_DIR}/po/LINGUAS ${VELMORA_CATALOGS}
    COMMENT "Desktop file ${name}")
endfunction()
velmora_desktop_text(${VELMORA_APP_ID}.desktop --desktop)
velmora_desktop_text(${VELMORA_APP_ID}.metainfo.xml --xml)

# Manual pages are installed compressed, as Debian's man-db expects.
add_custom_command(OUTPUT ${VELMORA_DESKTOP_DIR}/velmora.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_DESKTOP_DIR}
  COMMAND gzip -9 -n -c ${VELMORA_DATA_SOURCE_DIR}/velmora.6 > ${VELMORA_DESKTOP_DIR}/velmora.6.gz
  DEPENDS ${VELMORA_DATA_SOURCE_DIR}/velmora.6
  COMMENT "Manual page velmora.6")

# The package's documents, as Debian's policy has them: the copyright and
# the changelog, compressed without a time stamp.
add_custom_command(OUTPUT ${VELMORA_DESKTOP_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_DESKTOP_DIR}
  COMMAND gzip -9 -n -c ${VELMORA_DATA_SOURCE_DIR}/changelog > ${VELMORA_DESKTOP_DIR}/changelog.gz
  DEPENDS ${VELMORA_DATA_SOURCE_DIR}/changelog
  COMMENT "Changelog")

set(VELMORA_ICON_OUTPUTS ${VELMORA_DESKTOP_DIR}/icons/hicolor/scalable/apps/velmora.svg)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND VELMORA_ICON_OUTPUTS ${VELMORA_DESKTOP_DIR}/icons/hicolor/${size}x${size}/apps/velmora.png)
endforeach()
add_custom_command(OUTPUT ${VELMORA_ICON_OUTPUTS}
  COMMAND velmora_assetgen icons ${VELMORA_DESKTOP_DIR}/icons
  DEPENDS velmora_assetgen
  COMMENT "Drawing the desktop icons")

add_custom_target(velmora_desktop ALL DEPENDS
  ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.desktop
  ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.metainfo.xml
  ${VELMORA_DESKTOP_DIR}/velmora.6.gz ${VELMORA_DESKTOP_DIR}/changelog.gz
  ${VELMORA_ICON_OUTPUTS})

# The pictures the metainfo's screenshots point at, for the web site; made by
# the screenshot tool from the game itself.
set(VELMORA_SCREENSHOT_OUTPUTS)
foreach(name start name-entry help playing records)
  list(APPEND VELMORA_SCREENSHOT_OUTPUTS ${CMAKE_BINARY_DIR}/screenshots/${name}.png)
endforeach()
# Not in sanitizer builds: they test the game, and the shots are the same.
if(TARGET velmora_assets AND NOT VELMORA_SANITIZE)
  add_custom_command(OUTPUT ${VELMORA_SCREENSHOT_OUTPUTS}
    COMMAND velmora_screenshot ${CMAKE_BINARY_DIR}/screenshots
    DEPENDS velmora_screenshot velmora_assets
    COMMENT "Screenshots of the game for the metainfo")
  add_custom_target(velmora_screenshots ALL DEPENDS ${VELMORA_SCREENSHOT_OUTPUTS})
endif()

# Everything `make install` and `make package` take, and nothing of the
# tests: installing need not build the test suite. The build's own install
# target (and CPack's preinstall step) then builds nothing; the Makefile
# builds this target first.
add_custom_target(velmora_installable DEPENDS velmora velmora_desktop)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(VELMORA_INSTALL_BINDIR games CACHE STRING "Where the game binary goes, under the prefix")
install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_INSTALL_BINDIR})
# A stripped binary (`cmake --install --strip`, the package) also loses the
# compiler's notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VELMORA_INSTALL_BINDIR}/velmora\")
  endif()")
install(DIRECTORY ${VELMORA_RES_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora OPTIONAL
  PATTERN "*.part" EXCLUDE)
# The desktop entry starts the game by name under /usr, whose games/ is on
# every desktop's PATH, and by its absolute path under any other prefix.
install(CODE "
  set(VELMORA_DESKTOP_ENTRY \"${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.desktop\")
  set(VELMORA_DESKTOP_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(VELMORA_BINARY \"${VELMORA_INSTALL_BINDIR}/velmora\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_desktop_entry.cmake)
install(FILES ${VELMORA_DESKTOP_DIR}/${VELMORA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${VELMORA_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${VELMORA_DESKTOP_DIR}/velmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VELMORA_DATA_SOURCE_DIR}/copyright ${VELMORA_DESKTOP_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
