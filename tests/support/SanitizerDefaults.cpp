// Defaults the sanitizer runtimes read at start-up, linked into every program of a sanitized
// build, so a test run by hand behaves as it does under ctest. Options given in the environment
// (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) still come after these and win.
extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:strict_string_checks=1:check_initialization_order=1"; }
const char* __lsan_default_options() { return "suppressions=" GAME_LSAN_SUPPRESSIONS; }
const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// The display libraries are loaded and unloaded at run time (SDL opens GL and X11 itself, Mesa
// its driver); a library unloaded before the leak check leaves its leaks without a name to be
// suppressed by. In the sanitized programs no library is ever unloaded.
int dlclose(void*) { return 0; }
}
