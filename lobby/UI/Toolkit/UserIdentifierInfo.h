#pragma once
// How a player is presented beside a name: rank medal, likes, nickname, account icon and the
// IM-platform badges. Filled on the stack with chained setters and read by the identity badge.
#include "Data/ZuIdentifier.h"

// A plain value record. The two texts are borrowed: the caller keeps them alive while the
// record is used, and the record never frees them.
struct UserIdentifierInfo
{
    bool flag0 = false;            // handed to the badge row with the identifier
    bool flag1 = false;            // further display flag (the player bar: own status)
    int medalLevel = 0;            // 1 to 7 the ranks; anything else the locked medal
    int praiseCount = 0;
    const char* nickname = nullptr;
    const char* iconId = nullptr;
    Data::ZuIdentifier zuIdentifier;

    UserIdentifierInfo& setFlag0(bool value)
    {
        flag0 = value;
        return *this;
    }
    UserIdentifierInfo& setFlag1(bool value)
    {
        flag1 = value;
        return *this;
    }
    UserIdentifierInfo& setMedalLevel(int value)
    {
        medalLevel = value;
        return *this;
    }
    UserIdentifierInfo& setPraiseCount(int value)
    {
        praiseCount = value;
        return *this;
    }
    UserIdentifierInfo& setNickname(const char* value)
    {
        nickname = value;
        return *this;
    }
    UserIdentifierInfo& setIconId(const char* value)
    {
        iconId = value;
        return *this;
    }
    // Copies the whole record, both texts and every byte.
    UserIdentifierInfo& setZuIdentifier(const Data::ZuIdentifier& value)
    {
        zuIdentifier = value;
        return *this;
    }
};
