# 64-bit ARM (the phones' arm64-v8a) with Debian's g++-aarch64-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MEDIRUSH_TRIPLET aarch64-linux-gnu)
set(MEDIRUSH_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)
