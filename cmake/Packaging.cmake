# Debian packages: `cpack -G DEB` in a release build configured with
# -DCMAKE_INSTALL_PREFIX=/usr (so that the library lands in Debian's multiarch folder and the
# plugin where Debian's Qt looks for it); `./run package` does both. One package per install
# component:
#   libtrelvix3              the shared library
#   libtrelvix-dev           headers, CMake package, pkg-config file, the libtrelvix.so link
#   trelvix-designer-plugin  the Qt Designer plugin
#   trelvix-tools            trelvix-demo, trelvix-render, trelvix-slideshow and the desktop entry
#   qml6-module-trelvix      the QML module Trelvix (import Trelvix), as Debian names Qt's own
set(CPACK_PACKAGE_NAME trelvix)
set(CPACK_PACKAGE_VENDOR "The Trelvix developers")
set(CPACK_PACKAGE_CONTACT "The Trelvix developers <trelvix@example.com>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development designer tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(TRELVIX_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
# Dependencies on Debian's libraries come from dpkg-shlibdeps; libtrelvix.so.3 is found in
# this build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/component)
if(TARGET trelvix_quickplugin)
  list(APPEND CPACK_COMPONENTS_ALL quick)
  # The plugin links the module's backing library, which the same package holds.
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/quick)
endif()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libtrelvix3)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Qt's image plugins for the picture formats beyond PNG, JPEG, BMP and GIF (WebP, TIFF, SVG).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, libqt6svg6")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Qt 6 widget that plays animated picture effects
The TTrelvix control reveals or takes away a picture frame by frame through one of
19 effects, paced by a timer or a thread. This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtrelvix-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libtrelvix3 (= ${TRELVIX_DEB_VERSION}), qt6-base-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Qt 6 widget that plays animated picture effects (development files)
Headers (<trelvix/Trelvix.h>), the CMake package (find_package(Trelvix), target
Trelvix::Trelvix) and the pkg-config file trelvix.pc.")

set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME trelvix-designer-plugin)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_DEPENDS "libtrelvix3 (= ${TRELVIX_DEB_VERSION})")
set(CPACK_DEBIAN_DESIGNER_PACKAGE_ENHANCES "designer-qt6")
set(CPACK_COMPONENT_DESIGNER_DESCRIPTION "Qt Designer plugin for the Trelvix picture effects widgets
Puts TTrelvix and the page container TTrelvixStack into Qt Designer's widget box
(group Trelvix) and lets QUiLoader create them when a program loads a form at
run time.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME trelvix-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION graphics)
# trelvix-slideshow uses the shared library, as a user's program does (the others hold the
# library's code).
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "libtrelvix3 (= ${TRELVIX_DEB_VERSION})")
# trelvix-quick-transitions runs on the QML module and Qt Quick's controls and layouts.
if(TARGET trelvix-quick-transitions)
  string(APPEND CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS ", qml6-module-trelvix (= ${TRELVIX_DEB_VERSION}), "
         "qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-templates")
endif()
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "Demonstration program, headless renderer and slideshow of Trelvix
trelvix-demo shows every picture effect of the TTrelvix control; trelvix-render
paints frames of an effect to PNG files, a PNG strip or an animated WebP;
trelvix-slideshow shows the pictures of a folder with transitions between them;
trelvix-quick-transitions plays them in a Qt Quick window.")

set(CPACK_DEBIAN_QUICK_PACKAGE_NAME qml6-module-trelvix)
set(CPACK_DEBIAN_QUICK_PACKAGE_SECTION libs)
# The module imports QtQuick; Debian's QML modules are packages of their own.
set(CPACK_DEBIAN_QUICK_PACKAGE_DEPENDS "libtrelvix3 (= ${TRELVIX_DEB_VERSION}), qml6-module-qtquick")
set(CPACK_COMPONENT_QUICK_DESCRIPTION "Qt Quick module of the Trelvix picture effects
import Trelvix: the item Trelvix, which plays one of 19 picture effects over its area
from one picture to another, paced by ticks or by time along an easing curve, and
TrelvixStack, pages that change with an effect. Runs with Qt Quick's software
renderer as with OpenGL.")

# Cross-compiled for 64-bit ARM (./run package --arm64): packages for arm64.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()

include(CPack)
