#pragma once
// The records of the game-data sections. Every field is text as the file holds it (narrow fields
// keep the UTF-8 bytes, wide fields are decoded); users convert numbers themselves. Nested lists
// are ordered maps keyed like the sections. A top-level record keeps its section's text alive
// (see GameDataText.h), so it stays whole for as long as it is held, also past a reload.
#include "DataResLoader/GameDataText.h"

#include <map>
#include <string>

struct HeroFileEntry
{
    GameDataText key;
    GameDataText path;
};

struct HeroSkinInfo
{
    GameDataText id;
    GameDataText name;
    GameDataText order;
    GameDataText date;
    GameDataText alpha;
    GameDataWideText cn;
    GameDataList<HeroFileEntry> files;
};

struct HeroSkillFileInfo
{
    GameDataText id;
    GameDataText path;
    GameDataText name;
    GameDataText desc;
};

struct HeroRelatedInfo
{
    GameDataText id;
    GameDataText date;
    GameDataText name;
    GameDataText orderNo;
    GameDataText heroType;
    GameDataText spellName;
    GameDataText client;
    GameDataText artifact;
    GameDataText official;
    GameDataText religion;
    GameDataText attri;
    GameDataWideText nickname;
    GameDataWideText desc1;
    GameDataWideText desc;
    GameDataWideText ChnName;
    GameDataList<HeroFileEntry> files;
    GameDataList<HeroSkinInfo> skins;
    // Skill id -> the skill's files by their id.
    GameDataList<GameDataList<HeroSkillFileInfo>> skills;
    GameDataKeep keep{};
};

struct AccountIconInfo
{
    GameDataText key;
    GameDataText id;
    GameDataText name;
    GameDataText orderNo;
    GameDataWideText ChnName;
    GameDataText path;
    GameDataText type;
    GameDataText date;
    GameDataKeep keep{};
};

struct FunStatInfo
{
    GameDataText key;
    GameDataText name;
    GameDataText showPNG;
    GameDataText Desc;
    GameDataKeep keep{};
};

struct ZuImageInfo
{
    GameDataText index;
    GameDataText image;
    GameDataText width;
    GameDataText height;
};

struct ZuItemInfo
{
    GameDataText key;
    GameDataText simple;
    GameDataText image;
    GameDataText width;
    GameDataText height;
    GameDataText desc;
    GameDataList<ZuImageInfo> images;
    GameDataKeep keep{};
};

struct TutorialOptionInfo
{
    GameDataText value;
    GameDataWideText content;
};

struct TutorialQuestionInfo
{
    GameDataText id;
    GameDataWideText title;
    GameDataText answer;
    GameDataList<TutorialOptionInfo> options;
    GameDataKeep keep{};
};

struct ArtifactInfo
{
    GameDataText id;
    GameDataWideText name;
    GameDataText type;
    GameDataText date;
    GameDataText order;
    GameDataText story;
    GameDataText small;
    GameDataText large;
    GameDataKeep keep{};
};

struct MessagerInfo
{
    GameDataText id;
    GameDataText date;
    GameDataText order;
    GameDataText image;
    GameDataWideText name;
    GameDataKeep keep{};
};

struct AdditionalCardInfo
{
    GameDataText id;
    GameDataText type;
    GameDataText orderNo;
    GameDataText path;
    GameDataWideText ChnName;
    GameDataKeep keep{};
};

struct ExperienceCardInfo
{
    GameDataText id;
    GameDataText type;
    GameDataText orderNo;
    GameDataText value;
    GameDataText orginalID;
    GameDataKeep keep{};
};
