// Defaults for the sanitizer runtime, compiled into every executable of a sanitizer build.
extern "C" {
// log4cxx 1.0 deletes its appender's private part through the wrong type at shutdown.
const char* __asan_default_options() { return "new_delete_type_mismatch=0:detect_leaks=1"; }
// Qt, QtWebKit and their plug-ins keep allocations until exit on purpose.
const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\nleak:libQt5Gui.so\nleak:libQt5Widgets.so\nleak:libQt5WebKit.so\n"
           "leak:libQt5WebKitWidgets.so\nleak:libqoffscreen.so\nleak:libqxcb.so\nleak:libQt5XcbQpa.so\n"
           "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libSDL2\nleak:libasound\n";
}
const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
}
