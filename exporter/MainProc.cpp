#include "ExportDriver.h"

// The engine's entry into the plug-in. The text is copied and handed on unread; the result is always
// false, which the engine expects.
extern "C" __attribute__((visibility("default"))) bool MainProc(const tstring* text)
{
    PrepareExport();
    RunExport(text == nullptr ? tstring() : *text);
    return false;
}
