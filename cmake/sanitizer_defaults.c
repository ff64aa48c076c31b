/* Linked into every program of the sanitize and fuzz builds. They are weak, so that a program can
 * put its own in their place. */

/* Caches that the libraries beneath the platform layer keep until the process ends. */
__attribute__((weak)) const char* __lsan_default_suppressions(void) {
  return "leak:libfontconfig\n";
}

__attribute__((weak)) const char* __lsan_default_options(void) { return "print_suppressions=0"; }

__attribute__((weak)) const char* __ubsan_default_options(void) { return "print_stacktrace=1"; }
