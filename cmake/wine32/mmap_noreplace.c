/* Preloaded into Wine's 32-bit loader when it runs under qemu-i386 (see
 * cmake/wine32_emulator). qemu 7.2's user-mode mmap ignores
 * MAP_FIXED_NOREPLACE: asked for a range that is taken, it maps elsewhere
 * and returns that address instead of failing. Wine reserves its address
 * ranges with that flag and takes whatever comes back for the range asked
 * for; here a mapping that is not where it was asked to be is undone and
 * fails with EEXIST, as the kernel does.
 *
 * Built without the C library's start files and headers:
 *   gcc -m32 -shared -nostdlib -fPIC -o mmap_noreplace.so mmap_noreplace.c \
 *       /usr/lib/i386-linux-gnu/libc.so.6 */

typedef unsigned int size_t;
typedef long long off64_t;

#define MAP_FIXED_NOREPLACE 0x100000
#define MAP_FAILED ((void*)-1)
#define EEXIST 17
#define RTLD_NEXT ((void*)-1)

extern void* dlsym(void* handle, const char* name);
extern int munmap(void* address, size_t length);
extern int* __errno_location(void);
extern int unsetenv(const char* name);

typedef void* (*mmap_function)(void*, size_t, int, int, int, long);
typedef void* (*mmap64_function)(void*, size_t, int, int, int, off64_t);

/* The loader's children are 64-bit programs, or 32-bit ones that preload
 * this again through the launcher: none inherits it. */
__attribute__((constructor)) static void forget_preload(void) { unsetenv("LD_PRELOAD"); }

static void* checked(void* wanted, void* got, size_t length, int flags) {
  if ((flags & MAP_FIXED_NOREPLACE) && got != MAP_FAILED && got != wanted) {
    munmap(got, length);
    *__errno_location() = EEXIST;
    return MAP_FAILED;
  }
  return got;
}

/* dlsym's object pointer as a function pointer, which ISO C does not
 * convert. */
union symbol {
  void* object;
  mmap_function mmap;
  mmap64_function mmap64;
};

void* mmap(void* address, size_t length, int protection, int flags, int fd, long offset) {
  static union symbol real;
  if (!real.object) real.object = dlsym(RTLD_NEXT, "mmap");
  return checked(address, real.mmap(address, length, protection, flags, fd, offset), length, flags);
}

void* mmap64(void* address, size_t length, int protection, int flags, int fd, off64_t offset) {
  static union symbol real;
  if (!real.object) real.object = dlsym(RTLD_NEXT, "mmap64");
  return checked(address, real.mmap64(address, length, protection, flags, fd, offset), length,
                 flags);
}
