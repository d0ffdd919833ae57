# Cross-compiling for 64-bit ARM with Debian's cross compiler (g++-aarch64-linux-gnu) against
# the arm64 libraries of a multiarch installation (qt6-base-dev:arm64, libgtest-dev:arm64,
# libhwy-dev:arm64, ...). Qt's host tools (moc, uic, rcc) are the build machine's own. The
# programs built run under qemu-user, as the tests' emulator: `./run cross-test`.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The arm64 C library of the multiarch installation (the one Qt and the other arm64 packages
# were built with; with the cross compiler's own copy, -L /usr/aarch64-linux-gnu, starting a
# thread hangs).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# pkg-config reads the arm64 packages' files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
