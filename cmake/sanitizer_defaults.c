/* Linked into every program of the sanitize build. */

/* Caches that the libraries beneath the platform layer keep until the process ends. */
const char* __lsan_default_suppressions(void) { return "leak:libfontconfig\n"; }

const char* __lsan_default_options(void) { return "print_suppressions=0"; }

const char* __ubsan_default_options(void) { return "print_stacktrace=1"; }
