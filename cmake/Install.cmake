# What `cmake --install` puts under the prefix for users of the library: libtrelvix, its
# public headers under include/trelvix/, the CMake package (find_package(Trelvix)) and
# trelvix.pc. The components are the Debian packages' parts (see Packaging.cmake).
include(CMakePackageConfigHelpers)

# The public headers: <trelvix/Trelvix.h> and what it includes, keeping their folders under
# include/trelvix/, and nothing else (./run install-check fails on any other header). They
# compile as C++17 as well as C++20. The library's own headers (the effects, the drawing
# context, the private parts of the classes, the timer and thread stand-ins) stay in the tree.
set(TRELVIX_PUBLIC_HEADERS
  component/Clock.h
  component/EffectSettings.h
  component/Trelvix.h
  component/TrelvixStack.h
  component/Types.h
  platform/graphics/Bitmap.h
  platform/graphics/Canvas.h
  platform/graphics/Color.h
  platform/graphics/Exception.h
  platform/graphics/Export.h
  platform/graphics/Object.h
  platform/graphics/PenBrush.h
  platform/graphics/PixelBlock.h
  platform/graphics/Rect.h
  platform/gui/Application.h
  platform/gui/GraphicControl.h
  platform/gui/ImageFile.h
  platform/gui/StringList.h
)
list(TRANSFORM TRELVIX_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/)
target_sources(trelvix
  PUBLIC
    FILE_SET HEADERS
    BASE_DIRS ${PROJECT_SOURCE_DIR}
    FILES ${TRELVIX_PUBLIC_HEADERS}
  PUBLIC
    FILE_SET generated TYPE HEADERS
    BASE_DIRS ${PROJECT_BINARY_DIR}/generated
    FILES
      ${PROJECT_BINARY_DIR}/generated/TrelvixVersion.h
      ${PROJECT_BINARY_DIR}/generated/platform/graphics/TrelvixExportMacros.h
  PUBLIC
    FILE_SET umbrella TYPE HEADERS
    BASE_DIRS ${PROJECT_SOURCE_DIR}/include
    FILES ${PROJECT_SOURCE_DIR}/include/trelvix/Trelvix.h
)
set(TRELVIX_INSTALL_HEADERDIR ${CMAKE_INSTALL_INCLUDEDIR}/trelvix)

install(TARGETS trelvix EXPORT TrelvixTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  FILE_SET HEADERS DESTINATION ${TRELVIX_INSTALL_HEADERDIR} COMPONENT development
  FILE_SET generated DESTINATION ${TRELVIX_INSTALL_HEADERDIR} COMPONENT development
  FILE_SET umbrella DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
)

set(TRELVIX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Trelvix)
install(EXPORT TrelvixTargets NAMESPACE Trelvix:: DESTINATION ${TRELVIX_INSTALL_CMAKEDIR}
        COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TrelvixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TrelvixConfig.cmake INSTALL_DESTINATION ${TRELVIX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TrelvixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TrelvixConfig.cmake ${PROJECT_BINARY_DIR}/TrelvixConfigVersion.cmake
        DESTINATION ${TRELVIX_INSTALL_CMAKEDIR} COMPONENT development)

# trelvix.pc names the prefix given at install time (cmake --install --prefix DIR), so it is
# completed then: the first pass fills in everything else and keeps @TRELVIX_PC_PREFIX@ and
# @TRELVIX_PC_RPATH@. A library outside the system's library folders is found at run time
# through a search path that the program's link records, so that a program built with
# `pkg-config --cflags --libs trelvix` runs as it is.
set(TRELVIX_PC_PREFIX @TRELVIX_PC_PREFIX@)
set(TRELVIX_PC_RPATH @TRELVIX_PC_RPATH@)
configure_file(${CMAKE_CURRENT_LIST_DIR}/trelvix.pc.in ${PROJECT_BINARY_DIR}/trelvix.pc.in @ONLY)
install(CODE "
  set(TRELVIX_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(TRELVIX_PC_RPATH \"\")
  set(system_libdirs \"${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES}\")
  list(FIND system_libdirs \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\" system)
  if(system EQUAL -1)
    set(TRELVIX_PC_RPATH \" -Wl,-rpath,\\\${libdir}\")
  endif()
  configure_file(\"${PROJECT_BINARY_DIR}/trelvix.pc.in\" \"${PROJECT_BINARY_DIR}/trelvix.pc\" @ONLY)
" COMPONENT development)
install(FILES ${PROJECT_BINARY_DIR}/trelvix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)
