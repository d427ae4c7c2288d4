# What the project ships. On Linux: install rules for two components and their Debian packages
# (`make package`, CPack DEB):
#   veltrix      /usr/bin/veltrix and rxsim, their man pages, the bash completion, README and
#                licence
#   veltrix-gui  /usr/bin/veltrix-gui and sheetwright, their man pages, the desktop file, icons,
#                AppStream metainfo and the settings files' MIME type
# A Windows cross build makes the zip of veltrix.exe instead (`make windows-zip`).
set(VELTRIX_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(VELTRIX_STAGE ${CMAKE_BINARY_DIR}/share)

if(WIN32)
  set(zip_name veltrix-${VELTRIX_VERSION}-windows-x64)
  set(zip_dir ${CMAKE_BINARY_DIR}/${zip_name})
  add_custom_target(windows-zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_dir} ${CMAKE_BINARY_DIR}/${zip_name}.zip
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:veltrix> ${zip_dir}/
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${zip_dir}/README.md
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${zip_dir}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip_name}.zip --format=zip ${zip_name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS veltrix
    COMMENT "Packing ${zip_name}.zip"
    VERBATIM)
  return()
endif()

include(GNUInstallDirs)
set(doc_cli ${CMAKE_INSTALL_DATADIR}/doc/veltrix)
set(doc_gui ${CMAKE_INSTALL_DATADIR}/doc/veltrix-gui)
set(man1 ${CMAKE_INSTALL_MANDIR}/man1)

# Debian wants a changelog and the copyright file in each package's documentation folder. The
# packages are native (their version is the project's, without a Debian revision), so the
# changelog is changelog.gz.
string(TIMESTAMP VELTRIX_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP changelog_date "%a, %d %b %Y 00:00:00 +0000" UTC)
set(VELTRIX_MAINTAINER "The Veltrix developers <veltrix@example.org>")
file(WRITE ${VELTRIX_STAGE}/changelog.Debian
     "veltrix (${VELTRIX_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${VELTRIX_VERSION}.\n\n"
     " -- ${VELTRIX_MAINTAINER}  ${changelog_date}\n")
add_custom_command(OUTPUT ${VELTRIX_STAGE}/changelog.gz
  COMMAND gzip -9nc changelog.Debian > changelog.gz
  DEPENDS ${VELTRIX_STAGE}/changelog.Debian
  WORKING_DIRECTORY ${VELTRIX_STAGE})

# Man pages from each program's --help.
find_program(VELTRIX_HELP2MAN help2man)
veltrix_require(VELTRIX_HELP2MAN help2man help2man)
set(man_pages "")
function(veltrix_man_page target summary)
  set(out ${VELTRIX_STAGE}/man/${target}.1.gz)
  set(include ${VELTRIX_PACKAGING}/see-also.h2m)
  set(commands OFF)
  if(target STREQUAL "veltrix")
    set(include ${VELTRIX_PACKAGING}/veltrix.h2m)
    set(commands ON)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> "-DSUMMARY=${summary}"
            -DVERSION=${VELTRIX_VERSION} -DOUT=${out} -DINCLUDE=${include} -DCOMMANDS=${commands}
            -P ${PROJECT_SOURCE_DIR}/cmake/gen_man.cmake
    DEPENDS ${target} ${include} ${PROJECT_SOURCE_DIR}/cmake/gen_man.cmake
    COMMENT "Man page ${target}(1)"
    VERBATIM)
  set(man_pages ${man_pages} ${out} PARENT_SCOPE)
endfunction()
veltrix_man_page(veltrix "configure RX01-RX21 barcode scanners from the command line")
veltrix_man_page(rxsim "a simulated RX barcode scanner on a pseudo-terminal")
if(NOT VELTRIX_CORE_ONLY)
  veltrix_man_page(veltrix-gui "the Veltrix window: configure RX01-RX21 barcode scanners")
  veltrix_man_page(sheetwright "render Veltrix configuration sheets with real barcodes")
endif()

# The bash completion and the MIME type, from veltrix's own tables.
set(completion ${VELTRIX_STAGE}/bash-completion/veltrix)
set(mime ${VELTRIX_STAGE}/mime/veltrix.xml)
add_custom_command(OUTPUT ${completion} ${mime}
  COMMAND ${CMAKE_COMMAND} -DVELTRIX=$<TARGET_FILE:veltrix>
          -DFUNCTIONS=${VELTRIX_PACKAGING}/veltrix-completion.bash
          -DMIME_IN=${VELTRIX_PACKAGING}/veltrix-mime.xml -DCOMPLETION_OUT=${completion}
          -DMIME_OUT=${mime} -P ${PROJECT_SOURCE_DIR}/cmake/gen_completion.cmake
  DEPENDS veltrix ${VELTRIX_PACKAGING}/veltrix-completion.bash
          ${VELTRIX_PACKAGING}/veltrix-mime.xml ${PROJECT_SOURCE_DIR}/cmake/gen_completion.cmake
  COMMENT "Bash completion and MIME type from veltrix's tables"
  VERBATIM)

# The icon theme's fixed sizes, rendered from the scalable icon.
set(icon_name org.veltrix.Veltrix)
set(icon_svg ${VELTRIX_PACKAGING}/${icon_name}.svg)
set(icon_sizes 16 22 24 32 48 64 128 256)
find_program(VELTRIX_RSVG rsvg-convert)
veltrix_require(VELTRIX_RSVG rsvg-convert librsvg2-bin)
set(icon_pngs "")
foreach(size IN LISTS icon_sizes)
  set(png ${VELTRIX_STAGE}/icons/${size}/${icon_name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELTRIX_STAGE}/icons/${size}
    COMMAND ${VELTRIX_RSVG} -w ${size} -h ${size} -o ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()

configure_file(${VELTRIX_PACKAGING}/${icon_name}.metainfo.xml.in
               ${VELTRIX_STAGE}/${icon_name}.metainfo.xml @ONLY)

add_custom_target(veltrix_package_files ALL
  DEPENDS ${man_pages} ${completion} ${mime} ${icon_pngs} ${VELTRIX_STAGE}/changelog.gz)

# veltrix
install(TARGETS veltrix rxsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
install(FILES ${VELTRIX_STAGE}/man/veltrix.1.gz ${VELTRIX_STAGE}/man/rxsim.1.gz
        DESTINATION ${man1} COMPONENT cli)
install(FILES ${completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        COMPONENT cli)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${VELTRIX_PACKAGING}/copyright ${VELTRIX_STAGE}/changelog.gz
        DESTINATION ${doc_cli} COMPONENT cli)

# veltrix-gui
if(NOT VELTRIX_CORE_ONLY)
  install(TARGETS veltrix-gui sheetwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT gui)
  install(FILES ${VELTRIX_STAGE}/man/veltrix-gui.1.gz ${VELTRIX_STAGE}/man/sheetwright.1.gz
          DESTINATION ${man1} COMPONENT gui)
  install(FILES ${VELTRIX_PACKAGING}/${icon_name}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT gui)
  install(FILES ${VELTRIX_STAGE}/${icon_name}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT gui)
  install(FILES ${mime} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT gui)
  install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          COMPONENT gui)
  foreach(size IN LISTS icon_sizes)
    install(FILES ${VELTRIX_STAGE}/icons/${size}/${icon_name}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT gui)
  endforeach()
  install(FILES ${VELTRIX_PACKAGING}/copyright ${VELTRIX_STAGE}/changelog.gz
          DESTINATION ${doc_gui} COMPONENT gui)
endif()

# The Debian packages, from the build folder as it is: `cpack` in it (make package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrix)
set(CPACK_PACKAGE_VERSION ${VELTRIX_VERSION})
set(CPACK_PACKAGE_VENDOR "The Veltrix developers")
set(CPACK_PACKAGE_CONTACT ${VELTRIX_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli)
if(NOT VELTRIX_CORE_ONLY)
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE veltrix)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack indents the lines and marks the empty one as a paragraph break.
set(about "Veltrix edits the settings of the RX01-RX21 family of barcode scanners,
keeps them in settings files, reads them from and writes them to a scanner
over a serial link, prints configuration sheets and reports every setting.
")
set(CPACK_DEBIAN_CLI_PACKAGE_NAME veltrix)
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "configuration utility for RX01-RX21 barcode scanners (command line)
${about}
This package holds the command-line tool veltrix, for scripts and fleets,
and rxsim, a simulated scanner on a pseudo-terminal.")
set(CPACK_DEBIAN_GUI_PACKAGE_NAME veltrix-gui)
set(CPACK_DEBIAN_GUI_DESCRIPTION
    "configuration utility for RX01-RX21 barcode scanners (desktop application)
${about}
This package holds the Qt desktop application veltrix-gui and sheetwright,
which renders configuration sheets with real barcodes.")
include(CPack)
