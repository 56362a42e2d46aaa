# Install rules and the Debian package (cpack -G DEB, or scripts/paquete.sh).
include(GNUInstallDirs)
# Installing needs only what is installed, not the tests and benchmarks: scripts/paquete.sh
# builds the targets below before it packages.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS estacionadero estacionadero-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found by both programs wherever they start: PREFIX/bin/../share/estacionadero/plantillas.
install(FILES ${ESTACIONADERO_PLANTILLAS}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/estacionadero/plantillas)
install(PROGRAMS scripts/copia.sh DESTINATION lib/estacionadero RENAME copia)
install(PROGRAMS scripts/restaurar.sh DESTINATION lib/estacionadero RENAME restaurar)
install(FILES scripts/instalacion.sh DESTINATION lib/estacionadero)
install(PROGRAMS packaging/cajon/abrir-cajon DESTINATION lib/estacionadero)
install(FILES packaging/estacionadero.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon: SVG, and PNG sizes drawn by the program's own drawing.
set(ESTACIONADERO_ICONOS 16 32 48 64 128 256)
add_executable(icono_png packaging/icono/icono_png.cpp src/ui/core/Icono.cpp)
target_include_directories(icono_png PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(icono_png PRIVATE Qt6::Gui)
set_target_properties(icono_png PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/herramientas)
set(iconos_png)
foreach(lado ${ESTACIONADERO_ICONOS})
  list(APPEND iconos_png ${CMAKE_BINARY_DIR}/icono/${lado}.png)
endforeach()
add_custom_command(OUTPUT ${iconos_png}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icono
  COMMAND icono_png ${CMAKE_BINARY_DIR}/icono ${ESTACIONADERO_ICONOS}
  DEPENDS icono_png)
install(FILES packaging/icono/estacionadero.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(lado ${ESTACIONADERO_ICONOS})
  install(FILES ${CMAKE_BINARY_DIR}/icono/${lado}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lado}x${lado}/apps RENAME estacionadero.png)
endforeach()

# Man pages, changelog: compressed as Debian wants them (gzip -9n, no time stamp).
find_program(GZIP gzip REQUIRED)
set(comprimidos)
foreach(pagina estacionadero estacionadero-cli)
  configure_file(packaging/man/${pagina}.1 ${CMAKE_BINARY_DIR}/man/${pagina}.1 @ONLY)
  list(APPEND comprimidos ${CMAKE_BINARY_DIR}/man/${pagina}.1.gz)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${pagina}.1.gz
    COMMAND ${GZIP} -9nkf ${CMAKE_BINARY_DIR}/man/${pagina}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/${pagina}.1)
  install(FILES ${CMAKE_BINARY_DIR}/man/${pagina}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
string(TIMESTAMP ESTACIONADERO_FECHA_PAQUETE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/paquete/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/paquete/changelog.gz
  COMMAND ${GZIP} -9nkf ${CMAKE_BINARY_DIR}/paquete/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/paquete/changelog)
list(APPEND comprimidos ${CMAKE_BINARY_DIR}/paquete/changelog.gz)
add_custom_target(paquete_archivos ALL DEPENDS ${comprimidos} ${iconos_png})
install(FILES ${CMAKE_BINARY_DIR}/paquete/changelog.gz packaging/debian/copyright
  docs/guia-tecnico.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/estacionadero)

# Units installed disabled: the technician enables them (docs/guia-tecnico.md).
install(FILES packaging/systemd/estacionadero-envio.service packaging/systemd/estacionadero-envio.timer
  packaging/systemd/estacionadero-copia.service packaging/systemd/estacionadero-copia.timer
  DESTINATION /lib/systemd/system)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME estacionadero)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Equipo de Estacionadero <soporte@estacionadero.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "administración de un estacionamiento: entradas, facturas y caja")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Programa de ventanas y línea de comandos con los que un estacionamiento lleva\nsu día: entradas y salidas por placa, tarifas, facturas y su envío\nelectrónico, mensualidades, cierre y arqueo de caja, reportes y\ncontabilización. Varias terminales comparten una base Firebird.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Backups and the server set-up use gbak and isql; the report fonts and the client library are
# loaded at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-utils, fonts-liberation, adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "firebird3.0-server, cups")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/packaging/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
