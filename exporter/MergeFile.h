#pragma once
// Qor.json: the five other output files, read back from the folder, as the members of one object.
void MergeExportFiles();
