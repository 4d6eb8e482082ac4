// Leaks the leak checker of a sanitizer build is told to pass over: none of them ours.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    // The C library keeps the search path it builds from LOCPATH for a locale compiled into a
    // private folder (the comma-decimal parsing tests make one) and never frees it.
    return "leak:__argz_add_sep\nleak:__argz_create_sep\n";
}
