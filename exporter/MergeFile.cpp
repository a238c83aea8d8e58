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
        std::string text;
        ReadExportFile(ExportFileNames[i], text);
        // A missing or empty source would leave the member without a value; null keeps the file valid.
        if (text.empty())
        {
            std::cerr << "herobench: " << kExportFolder << ExportFileNames[i] << " is missing or empty; "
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
