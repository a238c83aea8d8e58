#pragma once
// The export run: preparation of the engine's data, then the five steps in their fixed order.
#include "velcore/VelTypes.h"

#include <map>
#include <string>

// Engine stat name to the short key under which the item file writes it.
extern std::map<std::string, tstring> StatNameMap;
// Output files in the order of the merged file's members.
extern const char* const ExportFileNames[5];

void PrepareExport();
void RunExport(tstring text);
// Empties the process-wide lists, so every run starts from the same state.
void ResetExportState();

extern "C" __attribute__((visibility("default"))) bool MainProc(const tstring* text);
