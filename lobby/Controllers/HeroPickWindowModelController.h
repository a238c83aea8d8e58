#pragma once
// The hero-pick screen's bridge: the player's choices and strategy-chat lines go to the logic core,
// the hero-picking notifications come back to the hero-pick window adapter on the GUI thread.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/str2listMap_t.h"
#include "Services/LinesByKey.h"

class UILogic;

// A member of UILogic. The UI operations run on the GUI thread; the bus handlers hop there first.
class HeroPickWindowModelController
{
public:
    explicit HeroPickWindowModelController(UILogic& owner);
    HeroPickWindowModelController(const HeroPickWindowModelController&) = delete;
    HeroPickWindowModelController& operator=(const HeroPickWindowModelController&) = delete;

    // UI to logic.
    void on_HeroLabelSelection(std::string heroName, std::string avatarName, int confirm);
    void on_SkinSelectionFinished(std::string heroName, std::string avatarName);
    void on_StrategyChatSend(std::string text);
    void onHeroResIsReady(Data::str2listMap_t resources);

    // Logic to UI.
    void onUIHeroPicking_LobbyJoined_Notify(unsigned int kind, std::wstring text, const std::string& file, int line,
                                            const std::string& function);
    void onUIHeroPicking_Update_Notify(uint8_t state, const std::string& file, int line,
                                       const std::string& function);
    void onUIHeroPicking_PlayerJoined_Notify(int slot, const std::string& file, int line,
                                             const std::string& function);
    void onUIHeroPicking_HeroUpdate_Notify(int slot, const std::string& hero, const std::string& file, int line,
                                           const std::string& function);
    void onUIHeroPicking_HeroConfirm_Notify(int slot, const std::string& file, int line,
                                            const std::string& function);
    void onUIHeroPicking_SelectOver_Notify(const std::string& file, int line, const std::string& function);
    void onUIHeroPicking_CloseReadyTimer_Notify(const std::string& file, int line, const std::string& function);
    void onUIHeroPicking_UpdateCountDown_Notify(int seconds, bool flag, const std::string& file, int line,
                                                const std::string& function);
    void onUIHeroPicking_Proficiency_Notify(boost::shared_ptr<void> record, const std::string& file, int line,
                                            const std::string& function);
    void onUIUserHeroPicking_Proficiency_Notify(const std::string& first, const std::string& second,
                                                const std::string& file, int line, const std::string& function);
    void onLobby_QuitHeroPicking_Notify(const std::string& file, int line, const std::string& function);
    void onUIHeroPickChannel_Receive_Notify(int slot, const std::string& text, const std::string& file, int line,
                                            const std::string& function);

    // Strategy-chat lines waiting for the GUI thread, for tests.
    std::size_t chatLinesWaiting() const { return chatLines_.waiting(); }
    // Forgets the waiting lines (their drain went with the old dispatcher on a re-init).
    void clearChatLines() { chatLines_.clear(); }

private:
    void drainChatLines();

    UILogic& owner_;
    // The strategy channel's lines (slot, text) wait batched for one drain handler.
    LinesByKey<int, std::pair<int, std::string>> chatLines_;
    std::vector<boost::signals2::scoped_connection> connections_;
};
