# Where an install puts the game: the program in games/ (Debian's place for
# games), the files it reads in share/games/tavik/, where the program looks
# for them from its own folder, what the desktop needs to offer it in the
# applications menu, and its manual page, copyright and changelog. The
# player's own files stay in the XDG folders.
include(GNUInstallDirs)

# One reverse-domain id names the desktop entry, its icon and the metainfo.
set(TAVIK_APP_ID "io.tavik.Tavik")
set(tavik_data_dir ${CMAKE_INSTALL_DATADIR}/games/tavik)
set(tavik_icon_sizes 32 48 64 128 256)

install(TARGETS tavik RUNTIME DESTINATION games)
install(FILES ${CMAKE_BINARY_DIR}/bin/Packed.vxp ${CMAKE_BINARY_DIR}/bin/cert.pem
              ${PROJECT_SOURCE_DIR}/assets/icon/tavik_icon.png ${CMAKE_BINARY_DIR}/bin/tavik.html
        DESTINATION ${tavik_data_dir})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/pictures DESTINATION ${tavik_data_dir})

# The desktop's icon sizes, scaled from the large face when the game is built.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${tavik_icon_sizes})
  list(APPEND icon_files ${icon_dir}/${size}x${size}.png)
  install(FILES ${icon_dir}/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TAVIK_APP_ID}.png)
endforeach()
add_executable(icon_sizes ${PROJECT_SOURCE_DIR}/tools/icon_sizes.cpp)
target_link_libraries(icon_sizes PRIVATE vexel_platform)
set(icon_master ${PROJECT_SOURCE_DIR}/assets/icon/tavik_icon_256.png)
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  COMMAND icon_sizes ${icon_master} ${icon_dir} ${tavik_icon_sizes}
  DEPENDS icon_sizes ${icon_master}
  COMMENT "Scaling the icon to the desktop's sizes"
  VERBATIM)
add_custom_target(tavik_icons ALL DEPENDS ${icon_files})

# AppStream wants screenshots as web addresses: a build with a web site
# names the README's pictures under it, one without lists none.
set(TAVIK_METAINFO_URL "")
set(TAVIK_METAINFO_SCREENSHOTS "")
if(TAVIK_WEBSITE)
  set(TAVIK_METAINFO_URL "  <url type=\"homepage\">${TAVIK_WEBSITE}</url>\n")
  string(APPEND TAVIK_METAINFO_SCREENSHOTS "  <screenshots>\n")
  set(kind " type=\"default\"")
  foreach(picture launcher main_menu level escape_menu game_over)
    string(APPEND TAVIK_METAINFO_SCREENSHOTS
      "    <screenshot${kind}><image>${TAVIK_WEBSITE}/screenshots/${picture}.png</image></screenshot>\n")
    set(kind "")
  endforeach()
  string(APPEND TAVIK_METAINFO_SCREENSHOTS "  </screenshots>\n")
endif()
set(TAVIK_MAN_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/games/tavik)
set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tavik.desktop.in ${desktop_dir}/${TAVIK_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tavik.metainfo.xml.in
               ${desktop_dir}/${TAVIK_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tavik.6.in ${desktop_dir}/tavik.6 @ONLY)
install(FILES ${desktop_dir}/${TAVIK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${TAVIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright and the changelog where Debian looks for a package's. The
# changelog's entry names its version itself, so a new version needs a new
# entry before it builds.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tavik \\(([^)]*)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog.in has no entry for ${PROJECT_VERSION} at its top")
endif()
set(doc_dir ${CMAKE_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${doc_dir}/changelog @ONLY)
# The manual page and the changelog compressed as Debian wants them, with no
# name or time in the header, so that a rebuild gives the same bytes.
find_program(TAVIK_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${desktop_dir}/tavik.6.gz ${doc_dir}/changelog.gz
  COMMAND ${TAVIK_GZIP} -9nkf ${desktop_dir}/tavik.6 ${doc_dir}/changelog
  DEPENDS ${desktop_dir}/tavik.6 ${doc_dir}/changelog
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(tavik_docs ALL DEPENDS ${desktop_dir}/tavik.6.gz ${doc_dir}/changelog.gz)
install(FILES ${desktop_dir}/tavik.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavik)
