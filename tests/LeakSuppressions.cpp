// Under LeakSanitizer: fontconfig keeps its caches until the process ends, by design. Whether it
// does so depends on the machine's font cache, so every test program carries this, not only the
// ones that happened to show it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
