#pragma once
// Basic engine types: wide text, text lists and text maps.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

typedef std::wstring tstring;
typedef std::vector<tstring> tsvector;
typedef std::map<tstring, tstring> tsmapts;
typedef uint32_t ResHandle;

extern const tstring TSNULL;
extern const tsvector VSNULL;
extern const tsmapts SMAPS_EMPTY;

// Resource type codes understood by the resource manager.
enum EResourceType : uint32_t
{
    RES_STRINGTABLE = 13,
    RES_ENTITY = 64,
};

const uint16_t INVALID_ENTITY_ID = 0xFFFF;
