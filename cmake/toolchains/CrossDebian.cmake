# Shared part of the ARM toolchains: Debian's cross compiler for MEDIRUSH_TRIPLET against the
# ARM builds of the libraries that Debian multiarch puts in /usr/lib/<triplet> (installed by
# scripts/setup --cross). Test programs run under qemu-user; the emulator's library root is /,
# where multiarch keeps the ARM loader and libraries beside the desktop's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${MEDIRUSH_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MEDIRUSH_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${MEDIRUSH_TRIPLET})
set(CMAKE_CROSSCOMPILING_EMULATOR ${MEDIRUSH_QEMU} -L /)
# pkg-config reads only the ARM .pc files (and the architecture-independent ones).
set(PKG_CONFIG_EXECUTABLE pkg-config CACHE FILEPATH "")
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${MEDIRUSH_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
