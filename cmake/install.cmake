# Installation and the Debian package.
#
# Layout under the prefix: the programs together in lib/torvalle (they find each other beside
# themselves), links to the three commands in bin, the default application folder in
# share/torvalle/app (copied to each user's own data folder on first start), the desktop entry and
# icon, an autostart entry and a systemd user unit that a cabinet may enable (neither is enabled
# here), and the documentation.
set(TV_PROGRAMS lib/torvalle)
set(TV_DEFAULT_APP share/torvalle/app)

install(TARGETS torvalle torvalle-ui tallyforge onboardix RUNTIME DESTINATION ${TV_PROGRAMS})
foreach(program torvalle tallyforge onboardix)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(REMOVE \"\${bin}/${program}\")
    file(CREATE_LINK \"../${TV_PROGRAMS}/${program}\" \"\${bin}/${program}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/${program} -> ../${TV_PROGRAMS}/${program}\")")
endforeach()

# The default application folder: the demo's skins, configuration files and data files, with empty
# lists, ROM and artwork folders (no catalogue: the first start runs the setup wizard).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/ DESTINATION ${TV_DEFAULT_APP}
        PATTERN "masterlist.lst" EXCLUDE
        PATTERN "*.lst" EXCLUDE
        PATTERN "*.log" EXCLUDE
        REGEX "/roms/[^/]+$" EXCLUDE
        REGEX "/artwork/[^/]+/[^/]+$" EXCLUDE)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/torvalle.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/torvalle.png DESTINATION share/pixmaps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/torvalle-autostart.desktop
        DESTINATION share/torvalle/autostart RENAME torvalle.desktop)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/torvalle.service DESTINATION lib/systemd/user)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/torvalle)

# `make package`: a Debian package whose library dependencies are read from the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvalle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Torvalle developers <torvalle@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen arcade front end for MAME and other emulators")
set(CPACK_PACKAGE_DESCRIPTION
    "Torvalle lists the games an emulator can run in named lists, shows their artwork, videos and\n3D cabinet, plays music and launches the chosen game, driven by keyboard, joystick, mouse or\nlight gun. tallyforge builds the game catalogue from MAME; onboardix guides the first setup.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by the library scan: OpenGL through libepoxy, a font for text.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mame, xdg-utils, libgl1-mesa-dri, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
