#pragma once
// Service 8: the game options of the player's matchmaking group and the group's game mode.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "Data/GameOptions.h"
#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

// GUI thread only; the bus handler hops there first.
class UISvcTeamMatch : public UISvcBase
{
public:
    // Bits of pendingMap_: the map to apply once the group type has been swapped.
    enum { PendingSecondMap = 2, PendingMainMap = 4 };

    UISvcTeamMatch();
    void init() override;

    // mode: 0 main map, 1 bot match, 2 second map.
    void setGameMode(int mode);
    void setOptionByte(unsigned char difficulty);
    unsigned char getOptionByte() const;
    void clearOptionFlags();
    bool getMatchmakingFlags() const;
    int getMatchmakingValue() const;
    const Data::GameOptions& options() const { return *options_; }
    uint32_t pendingMap() const { return pendingMap_; }

    void onUITeamfinder_UpdateStatus_Notify(const std::string& file, int line, const std::string& function);

private:
    void applyMap(uint8_t mapId);
    void sendOptions();

    boost::shared_ptr<Data::GameOptions> options_;
    uint32_t pendingMap_ = 0;
    UISvcLink link_;
};
