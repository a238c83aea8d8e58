#pragma once
// Qor.json: the five other output files, read back from the folder, as the members of one object.
// Written only when this run wrote all five; otherwise the last Qor.json is left as it is.
void MergeExportFiles();
