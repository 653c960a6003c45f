# 32-bit ARM (the phones' armeabi-v7a: ARMv7 with VFP, hard float) with Debian's
# g++-arm-linux-gnueabihf.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(MEDIRUSH_TRIPLET arm-linux-gnueabihf)
set(MEDIRUSH_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)
