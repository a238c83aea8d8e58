#pragma once
// How the UI bridge drives the hero-pick screen. Called on the GUI thread only; slots are lobby
// slots 0 to 9 (a team position is the slot modulo 5), always within range when they arrive here.
#include <boost/shared_ptr.hpp>
#include <string>

class IHeroPickWindowAdapter
{
public:
    // Keeps the operations in their order; nothing calls it.
    virtual void reserved() = 0;
    virtual void setPlayerIdentity(int slot, int medalLevel, const std::string& nickname, const std::string& iconId,
                                   int praiseCount) = 0;
    virtual void setCountDown(int seconds, bool withSound) = 0;
    virtual void finishSelection() = 0;
    virtual void updatePlayerHero(int slot, std::string hero, std::string previousHero, int playerValue) = 0;
    virtual void confirmPlayerHero(int slot) = 0;
    virtual void setTeamProficiency(boost::shared_ptr<void> list) = 0;
    virtual void setPlayerProficiency(std::string player, std::string value) = 0;
    virtual void enterHeroPick(unsigned int lobbyMode, std::wstring gameArguments) = 0;
    virtual void showPlayerChat(int teamSlot, std::string text) = 0;
    virtual void appendStrategyMessage(std::string nickname, std::string text) = 0;
    virtual void closeReadyTimer() = 0;
    virtual void cancelPendingEntry() = 0;

protected:
    ~IHeroPickWindowAdapter() = default;
};
