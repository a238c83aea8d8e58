#pragma once
// The records of the game-data sections. Every field is text as the file holds it (narrow fields
// keep the UTF-8 bytes, wide fields are decoded); users convert numbers themselves. Nested lists
// are ordered maps keyed like the sections.
#include <map>
#include <string>

struct HeroFileEntry
{
    std::string key;
    std::string path;
};

struct HeroSkinInfo
{
    std::string id;
    std::string name;
    std::string order;
    std::string date;
    std::string alpha;
    std::wstring cn;
    std::map<std::string, HeroFileEntry> files;
};

struct HeroSkillFileInfo
{
    std::string id;
    std::string path;
    std::string name;
    std::string desc;
};

struct HeroRelatedInfo
{
    std::string id;
    std::string date;
    std::string name;
    std::string orderNo;
    std::string heroType;
    std::string spellName;
    std::string client;
    std::string artifact;
    std::string official;
    std::string religion;
    std::string attri;
    std::wstring nickname;
    std::wstring desc1;
    std::wstring desc;
    std::wstring ChnName;
    std::map<std::string, HeroFileEntry> files;
    std::map<std::string, HeroSkinInfo> skins;
    // Skill id -> the skill's files by their id.
    std::map<std::string, std::map<std::string, HeroSkillFileInfo>> skills;
};

struct AccountIconInfo
{
    std::string key;
    std::string id;
    std::string name;
    std::string orderNo;
    std::wstring ChnName;
    std::string path;
    std::string type;
    std::string date;
};

struct FunStatInfo
{
    std::string key;
    std::string name;
    std::string showPNG;
    std::string Desc;
};

struct ZuImageInfo
{
    std::string index;
    std::string image;
    std::string width;
    std::string height;
};

struct ZuItemInfo
{
    std::string key;
    std::string simple;
    std::string image;
    std::string width;
    std::string height;
    std::string desc;
    std::map<std::string, ZuImageInfo> images;
};

struct TutorialOptionInfo
{
    std::string value;
    std::wstring content;
};

struct TutorialQuestionInfo
{
    std::string id;
    std::wstring title;
    std::string answer;
    std::map<std::string, TutorialOptionInfo> options;
};

struct ArtifactInfo
{
    std::string id;
    std::wstring name;
    std::string type;
    std::string date;
    std::string order;
    std::string story;
    std::string small;
    std::string large;
};

struct MessagerInfo
{
    std::string id;
    std::string date;
    std::string order;
    std::string image;
    std::wstring name;
};

struct AdditionalCardInfo
{
    std::string id;
    std::string type;
    std::string orderNo;
    std::string path;
    std::wstring ChnName;
};

struct ExperienceCardInfo
{
    std::string id;
    std::string type;
    std::string orderNo;
    std::string value;
    std::string orginalID;
};
