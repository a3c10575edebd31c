// Font lookups made while a picture's text is drawn stay cached inside the
// font library until the process ends; the leak checker of a sanitized build
// would otherwise report those caches as leaks of varn-batch and of the
// tests that draw pictures. Known as such, they are not listed either, so a
// sanitized varn-batch says on standard error what the plain one says.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
