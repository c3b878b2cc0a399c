// Fontconfig keeps one small allocation of its configuration until FcFini,
// which nothing may call while other users of fontconfig (pango, GTK) live.
// The leak checker of sanitizer builds is told to expect it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
