# cpack -G DEB: the game as a Debian package, its library dependencies found by
# dpkg-shlibdeps from the binary. Only the Runtime component goes in: the
# autoplayer is for developers.
set(CPACK_PACKAGE_NAME dicesquad)
set(CPACK_PACKAGE_VENDOR "the Dice Squad developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "roguelike battler with cards and dice")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${DICESQUAD_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL Runtime)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME dicesquad)
set(DICESQUAD_MAINTAINER "The Dice Squad developers <developers@dicesquad.org>" CACHE STRING
    "The Maintainer field of the .deb")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DICESQUAD_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A squad of three crosses a generated map, fights turn-based battles by\n\
dragging rolled dice onto the slots of cards, and gathers enhancers, cards,\n\
coins, keys and smith tokens on the way to three bosses.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, not linked: the text font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
