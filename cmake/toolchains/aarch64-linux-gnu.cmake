# Cross-builds newton for 64-bit ARM Linux with Debian's aarch64 toolchain
# (g++-aarch64-linux-gnu) against the arm64 libraries installed beside the
# amd64 ones through multiarch (qt6-base-dev:arm64, libgtest-dev:arm64,
# libmpfr-dev:arm64). The programs are linked against the cross toolchain's
# C library (libc6-arm64-cross) and run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers and libraries come from the cross sysroot and from the multiarch
# folders under /; programs (moc, uic, qemu) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's build tools are the host's amd64 ones.
set(QT_HOST_PATH /usr CACHE PATH "Where the host's Qt tools are")
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# The emulated programs load everything from /, the loader and the C library
# alike from libc6:arm64, as on an arm64 machine. The prefix
# /usr/aarch64-linux-gnu would give them the cross toolchain's loader
# (libc6-arm64-cross, an older Debian revision) with the multiarch libc.so.6,
# the first on that loader's search path (/lib/aarch64-linux-gnu, which the
# prefix does not shadow). That libc reads the loader's shared state at other
# offsets, and its pthread_create walks the thread-stack cache list for ever.
# Not a cache entry, so that a build tree configured with that prefix before
# takes this one.
#
# The programs are built with pointer authentication
# (-mbranch-protection=standard, cmake/hardening.cmake), and qemu's own CPU
# ("max") signs and checks each return address with the architecture's
# QARMA5 cipher, computed in software at every call: the tests ran seven
# times slower for it. pauth-impdef=on keeps the same instructions, each
# signature still checked and a wrong one still a fault, with qemu's
# implementation-defined (cheaper) signing function, which an arm64 CPU may
# have in place of QARMA.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -cpu max,pauth-impdef=on -L /)
