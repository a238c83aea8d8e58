#pragma once
// The hero-pick window adapter: forwards the hero pick to its page and holds the lobby's switch
// into the hero-pick state back until the player's personal info has been refreshed.
#include <QWidget>
#include <boost/signals2/connection.hpp>
#include <cstdint>

#include "Controllers/IHeroPickWindowAdapter.h"

// GUI thread. Never shown; it has no children.
class ViewHeroPickWindow : public QWidget, public IHeroPickWindowAdapter
{
    Q_OBJECT
public:
    ViewHeroPickWindow();

    void reserved() override;
    void setPlayerIdentity(int slot, int medalLevel, const std::string& nickname, const std::string& iconId,
                           int praiseCount) override;
    void setCountDown(int seconds, bool withSound) override;
    void finishSelection() override;
    void updatePlayerHero(int slot, std::string hero, std::string previousHero, int playerValue) override;
    void confirmPlayerHero(int slot) override;
    void setTeamProficiency(boost::shared_ptr<void> list) override;
    void setPlayerProficiency(std::string player, std::string value) override;
    void enterHeroPick(unsigned int lobbyMode, std::wstring gameArguments) override;
    void showPlayerChat(int teamSlot, std::string text) override;
    void appendStrategyMessage(std::string nickname, std::string text) override;
    void closeReadyTimer() override;
    void cancelPendingEntry() override;

    // The answer to the personal-info request of enterHeroPick; both arguments are ignored.
    void onPersonalInfoReturned(bool ok, int value);
    // Waits for the personal info and asks for it.
    void requestEntry();

    bool pendingEntry() const { return pendingEntry_; }
    uint32_t lobbyMode() const { return lobbyMode_; }

private:
    uint32_t lobbyMode_ = 0;
    bool pendingEntry_ = false;
    boost::signals2::scoped_connection personalInfo_;
};
