/*
 * Reads lines of key and text into a map of wide strings and looks texts up in it. Lines are split
 * and unescaped as bytes, then converted with SingleToWide; loading adds to what the table already
 * holds.
 */
#include "velcore/StringTable.h"

#include "velcore/StringUtils.h"

#include <string>

void CStringTable::Load(std::istream& in)
{
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t keyStart = line.find_first_not_of(" \t");
        if (keyStart == std::string::npos || line.compare(keyStart, 2, "//") == 0)
            continue;
        const size_t keyEnd = line.find_first_of(" \t", keyStart);
        const std::string key = line.substr(keyStart, keyEnd == std::string::npos ? std::string::npos : keyEnd - keyStart);
        std::string raw;
        // A key with nothing behind it is stored with an empty text.
        if (keyEnd != std::string::npos)
        {
            const size_t textStart = line.find_first_not_of(" \t", keyEnd);
            if (textStart != std::string::npos)
                raw = line.substr(textStart);
        }
        std::string text;
        for (size_t i = 0; i < raw.size(); ++i)
        {
            // Both characters are consumed together, so two backslashes and an n give a backslash
            // and an n, not a line feed. Other pairs stay as written.
            if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == 'n' || raw[i + 1] == '\\'))
            {
                text.push_back(raw[i + 1] == 'n' ? '\n' : '\\');
                ++i;
            }
            else
                text.push_back(raw[i]);
        }
        m_mapTexts[SingleToWide(key)] = SingleToWide(text);
    }
}

// A missing key is not inserted; the reference then leads to the shared TSNULL.
const tstring& CStringTable::Get(const tstring& key) const
{
    const auto it = m_mapTexts.find(key);
    return it == m_mapTexts.end() ? TSNULL : it->second;
}
