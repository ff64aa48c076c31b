/* libgsf reads the directory entries that a damaged file puts beside its root entry, which may have
 * none, into records that belong to no storage and are never freed. It offers no way to free them:
 * each open of such a file loses one record of a hundred-odd bytes for each such entry, so at most
 * one for each entry of the directory. They are suppressed by libgsf's function for this target
 * alone. GLib keeps no frame pointers, so the stacks are unwound slowly, and whole, since libgsf
 * recurses once for each entry. */

const char* __lsan_default_suppressions(void) {
  return "leak:libfontconfig\n"
         "leak:gsf_infile_msole_new\n";
}

const char* __asan_default_options(void) {
  return "fast_unwind_on_malloc=0:malloc_context_size=255";
}
