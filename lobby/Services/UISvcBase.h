#pragma once
// Base of the UI services: small GUI-side objects, one per area, that the widgets read and call.

// Ids of the services in the registry; the class of every id is fixed.
enum ServiceId
{
    SvcUserData = 0,
    SvcPersonalInfo = 1,
    SvcInventory = 2,
    SvcChat = 3,
    SvcZuPrivilege = 4,
    SvcLogin = 5,
    SvcMatchRecord = 6,
    SvcTeamFinder = 7,
    SvcTeamMatch = 8,
    SvcTCampProgress = 9,
    SvcStore = 10,
    SvcBattle = 11,
    SvcCount = 12
};

// Lives on the GUI thread; handlers called elsewhere hop there first (UILogic::isUiThread).
class UISvcBase
{
public:
    virtual ~UISvcBase() = default;
    // Called once on every service after all of them exist.
    virtual void init() = 0;
};
