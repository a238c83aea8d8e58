#pragma once
// Service 7: the solo queue request, the queue count-down notifications and three values of the
// shared matchmaking and game-server records.
#include <string>

#include <boost/shared_ptr.hpp>

#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

// GUI thread only; the bus handlers hop there first.
class UISvcTeamFinder : public UISvcBase
{
public:
    void init() override;

    // gameMode: 0 main map, 1 bot match, 2 second map.
    void singlePlayerJoinQueue(unsigned int gameMode);
    bool isQueueFlagSet() const;
    int getQueueValue() const;
    unsigned char getGameServerByte() const;
    bool getFlag() const { return countDownShown_; }

    void onUITeamfinder_Leaver_Notify(boost::shared_ptr<void> leaverInfo, const std::string& file, int line,
                                      const std::string& function);
    void onUITeamfinder_CountDownUpdate_Notify(unsigned int queueTime, unsigned int elapsed, const std::string& file,
                                               int line, const std::string& function);
    void onUITeamfinder_ShowCountDown_Notify(const std::string& file, int line, const std::string& function);
    void onUITeamfinder_HideCountDown_Notify(const std::string& file, int line, const std::string& function);
    void onUITeamfinder_FailedToJoin_Notify(int reason, int value, const std::string& file, int line,
                                            const std::string& function);
    void onUITeamfinder_FailedToJoin_BannedTime_Notify(int seconds, const std::string& file, int line,
                                                       const std::string& function);
    void onUITeamfinder_TeamDismiss_Notify(bool flag, const std::string& file, int line, const std::string& function);
    void onUISelf_Disconnect_Notify(const std::string& file, int line, const std::string& function);

private:
    void hideCountDown();

    bool countDownShown_ = false;
    UISvcLink link_;
};
