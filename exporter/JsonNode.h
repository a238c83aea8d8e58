#pragma once
// The exporter's JSON tree. A text node's value is written verbatim: callers hand over the value's
// finished JSON form. Member names are escaped by the writer.
#include <cstdint>
#include <string>

struct JsonNodeData;
typedef JsonNodeData* JsonNode;

enum JsonNodeType : uint8_t
{
    JSON_TEXT = 1,
    JSON_NUMBER = 2,
    JSON_ARRAY = 4,
    JSON_OBJECT = 5,
};

// Children in insertion order: starts at 8 slots and doubles when full.
struct JsonChildArray
{
    JsonNode* items = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
};

struct JsonNodeData
{
    uint8_t type = JSON_OBJECT;
    std::string name;
    std::string value;
    JsonChildArray* children = nullptr;

    void Write(std::string& out, uint32_t depth, bool inObject) const;
};

JsonNode JsonNodeNewString(const char* name, const char* value);
JsonNode JsonNodeNewInt(const char* name, int32_t value);
JsonNode JsonNodeNewFloat(const char* name, double value);
JsonNode JsonNodeNew(uint8_t type);
void JsonNodeSetName(JsonNode node, const char* name);
void JsonNodePushBack(JsonNode parent, JsonNode child);
// A new zero-terminated heap text, released with JsonFreeText; empty for null or a non-container.
char* JsonNodeWriteFormatted(JsonNode node);
void JsonFreeText(char* text);
void JsonNodeDelete(JsonNode node);

std::string JsonFormatNumber(double value);
std::string JsonEscapeName(const std::string& name);
std::string JsonIndent(uint32_t depth);
