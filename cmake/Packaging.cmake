# The Debian package (scripts/make-deb.sh): cpack -G DEB makes
# lexvra_VERSION_ARCH.deb. The package holds the programs, the menu entry,
# icons, metainfo and manual pages; its postinst builds the default data
# into /var/lib/lexvra from the open-data packages it depends on.
set(LEXVRA_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/desktop/debian)

install(FILES ${LEXVRA_DEBIAN_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The package's change log, compressed as Debian keeps it (no name or time
# in the gzip header, so the package builds the same every time).
set(LEXVRA_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${LEXVRA_CHANGELOG_GZ}
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${LEXVRA_DEBIAN_DIR}/changelog ${LEXVRA_CHANGELOG_GZ}
  DEPENDS ${LEXVRA_DEBIAN_DIR}/changelog
  VERBATIM)
add_custom_target(lexvra_changelog ALL DEPENDS ${LEXVRA_CHANGELOG_GZ})
install(FILES ${LEXVRA_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Lexivara developers <lexivara@lexivara.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dictionary viewer for a large English dictionary")
# The long description, in lines short enough for package managers.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Lexivara (Vantine Edition) shows a large monolingual English dictionary:\n"
    "the headword list follows as you type, full-text search with AND, OR\n"
    "and NOT, recorded pronunciations, quick lookup of words copied in other\n"
    "programs, rich-text copy and print, and four word games. It comes with a\n"
    "command-line front end (lexvra-cli) and the dictionary compiler\n"
    "(lexvra-build). The dictionary is built from WordNet, GCIDE and SCOWL\n"
    "when the package is installed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (Qt 6, espeak-ng, zlib, ...) come from
# dpkg-shlibdeps; the rest are read at run time or by the data build (which
# also reads each data package's copyright file for the notices, espeak-ng's
# included).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "wordnet-base, wordnet-sense-index, dict-gcide, scowl, hunspell-en-us, espeak-ng, espeak-ng-data, fonts-dejavu-core, qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${LEXVRA_DEBIAN_DIR}/postinst ${LEXVRA_DEBIAN_DIR}/postrm ${LEXVRA_DEBIAN_DIR}/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
