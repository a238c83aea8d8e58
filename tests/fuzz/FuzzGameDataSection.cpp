// Fuzz target: one game-data section file through its XML reader and records.
//   byte 0: the section (its reader and root name); the rest: the file's text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "DataResLoader/GameDataXmlDocument.h"

namespace {

template <class Record>
void readWith(bool (*reader)(char*, int, std::map<std::string, Record>&, const char*), const char* root, char* buffer,
              int size)
{
    std::map<std::string, Record> map;
    reader(buffer, size, map, root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t section = data[0] % 9;
    const int length = static_cast<int>(size - 1);
    // The loader hands the reader its file with a zero byte after it, and the parse is in place.
    std::unique_ptr<char[]> buffer(new char[size]);
    std::memcpy(buffer.get(), data + 1, size - 1);
    buffer[size - 1] = '\0';
    char* text = buffer.get();
    switch (section) {
    case 0: readWith(readAccountIconSection, "account_icon", text, length); break;
    case 1: readWith(readHeroRelatedSection, "hero_related", text, length); break;
    case 2: readWith(readFunStatSection, "fun_stats", text, length); break;
    case 3: readWith(readZuSection, "zu", text, length); break;
    case 4: readWith(readTutorialQuestionSection, "tutorial_questions", text, length); break;
    case 5: readWith(readArtifactSection, "ArtifactXml", text, length); break;
    case 6: readWith(readMessagerSection, "MessagerXml", text, length); break;
    case 7: readWith(readAdditionalCardSection, "double_card", text, length); break;
    default: readWith(readExperienceCardSection, "trial_card", text, length); break;
    }
    return 0;
}
