#include "MergeFile.h"

#include "ExportDriver.h"
#include "JsonNode.h"
#include "TextHelpers.h"

#include <iostream>
#include <string>

void MergeExportFiles()
{
    static const char* const kMembers[5] = {"role", "skill", "recommend", "goods", "category"};
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    for (int i = 0; i < 5; ++i)
    {
        // A member this run did not write (or cannot read back) holds the last run's data or none:
        // merged with this run's, Qor.json would pass it off as current. The last one stays whole.
        std::string text;
        if (!ExportFileWrittenThisRun(ExportFileNames[i]) || !ReadExportFile(ExportFileNames[i], text))
        {
            std::cerr << "herobench: " << kExportFolder << "Qor.json not written: " << ExportFileNames[i]
                      << " is not this run's\n";
            JsonNodeDelete(root);
            return;
        }
        // An empty source would leave the member without a value; null keeps the file valid.
        if (text.empty())
        {
            std::cerr << "herobench: " << kExportFolder << ExportFileNames[i] << " is empty; "
                      << kMembers[i] << " written as null\n";
            text = "null";
        }
        JsonNodePushBack(root, JsonNodeNewString(kMembers[i], text.c_str()));
    }
    char* text = JsonNodeWriteFormatted(root);
    WriteExportFile("Qor.json", text);
    JsonFreeText(text);
    JsonNodeDelete(root);
}
