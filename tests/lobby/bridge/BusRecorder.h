/*
 * Connects to a fixed set of global signals for as long as the object lives and turns each
 * emission into one line of text in a shared journal. on() wraps a signal in a generic slot,
 * forward() splits the emitted arguments into the request's own and the trailing location, check()
 * tests the location and recordFirst() writes the line. Two signals are connected by hand: one
 * carries no location, the other hides its text behind a void pointer. A request whose signal is
 * not connected in the constructor does not get a line from here.
 */
#pragma once
// Writes every request the bridge sends towards the logic core and the network module into the
// fakes' journal, as "bus.Signal(args) by Class::operation", so one list shows windows and requests in
// their true order. The caller location must name a controller's own source file and a line.
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>
#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Msg/Notfication.h"
#include "Msg/PublicRoom.h"
#include "Msg/Reconnect.h"
#include "Msg/StoreRequest.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "support/FakeWindows.h"

class BusRecorder
{
public:
    explicit BusRecorder(std::shared_ptr<fakes::Journal> journal) : journal_(std::move(journal))
    {
        using namespace Msg;
        on(Chat::CoreBuddy_ChatMsgCheck_Invoke, "CoreBuddy_ChatMsgCheck_Invoke");
        on(Chat::CoreBuddy_ChatChange_Invoke, "CoreBuddy_ChatChange_Invoke");
        on(Chat::CoreBuddy_MsgSend_Invoke, "CoreBuddy_MsgSend_Invoke");
        on(Chat::ChatUserInfo_Get_Invoke, "ChatUserInfo_Get_Invoke");
        on(Chat::ChatBuddy_Remove_Invoke, "ChatBuddy_Remove_Invoke");
        on(Chat::ChatBuddy_Add_Invoke, "ChatBuddy_Add_Invoke");
        on(Chat::Chat_ReConnect_Invoke, "Chat_ReConnect_Invoke");
        on(Chat::ChatReport_Invoke, "ChatReport_Invoke");
        on(TeamFinder::CoreTeamfinder_NewInvite_Invoke, "CoreTeamfinder_NewInvite_Invoke");
        on(TeamFinder::CoreTeamfinder_InitialStateSet_Invoke, "CoreTeamfinder_InitialStateSet_Invoke");
        on(TeamFinder::CoreTeamfinder_PlayerLeft_Invoke, "CoreTeamfinder_PlayerLeft_Invoke");
        on(TeamFinder::CoreTeamfinder_PlayerReady_Invoke, "CoreTeamfinder_PlayerReady_Invoke");
        on(TeamFinder::CoreTeamfinder_BuddyKick_Invoke, "CoreTeamfinder_BuddyKick_Invoke");
        on(TeamFinder::CoreTeamfinder_ResetGameMode_Invoke, "CoreTeamfinder_ResetGameMode_Invoke");
        on(TeamFinder::CoreTeamfinder_StopBannerTimer_Invoke, "CoreTeamfinder_StopBannerTimer_Invoke");
        on(TeamFinder::CoreTeamfinder_LeftQueue_Invoke, "CoreTeamfinder_LeftQueue_Invoke");
        on(PublicRoom::Ui2UilogicLeftGameRoom, "Ui2UilogicLeftGameRoom");
        on(PublicRoom::Ui2UilogicReturnGameRoom, "Ui2UilogicReturnGameRoom");
        on(Reconnect::CoreCheckGame_Reconnect_Invoke, "CoreCheckGame_Reconnect_Invoke");
        on(Reconnect::CoreStopReconnect_Check_Invoke, "CoreStopReconnect_Check_Invoke");
        on(Notfication::Core_NotificationConfirmed_Invoke, "Core_NotificationConfirmed_Invoke");
        on(Notfication::Core_NotificationIgnored_Invoke, "Core_NotificationIgnored_Invoke");
        on(Lobby::CoreApp_AboutToQuit_Invoke, "CoreApp_AboutToQuit_Invoke");
        on(HeroPick::CoreLobbyHero_Select_Invoke, "CoreLobbyHero_Select_Invoke");
        on(HeroPick::CoreLobbyHeroSkin_Select_Invoke, "CoreLobbyHeroSkin_Select_Invoke");
        on(Channel::CoreHeroCurrentChannel_SendMsg_Invoke, "CoreHeroCurrentChannel_SendMsg_Invoke");
        // This signal comes without arguments, so there is no location to check and its line ends
        // without a " by " part.
        keep(Tmm::Tmm_Process_Rematch.connect([this]() { journal_->record("bus.Tmm_Process_Rematch"); }));
        // The record of each room invitation is the invited name.
        keep(PublicRoom::Uilogic2ServerInvitePlayer.connect(
            [this](boost::shared_ptr<void> record, const std::string& file, int line, const std::string& fn) {
                check(file, line, fn);
                // The cast holds only while the sender puts a std::string behind the void pointer.
                // A null record is written as the word null instead of being dereferenced.
                journal_->recordText(fakes::call("bus.Uilogic2ServerInvitePlayer",
                                                 record ? *static_cast<std::string*>(record.get()) : std::string("null")) +
                                     " by " + fn);
            }));
    }

private:
    template <class Signal>
    void on(Signal& signal, const char* name)
    {
        // The slot keeps name as a bare pointer, so callers must pass a string literal or
        // something else that outlives the connection.
        keep(signal.connect([this, name](const auto&... a) { forward(name, a...); }));
    }

    // The last three arguments are the location; the rest are the request's own.
    template <class... A>
    void forward(const char* name, const A&... a)
    {
        std::tuple<const A&...> all(a...);
        // A message send with a name and a text has n = 5: indexes 2, 3 and 4 are the location, 0
        // and 1 are recorded. A signal with fewer than three arguments does not compile here,
        // since n - 3 wraps around.
        constexpr std::size_t n = sizeof...(A);
        check(std::get<n - 3>(all), std::get<n - 2>(all), std::get<n - 1>(all));
        recordFirst(name, all, std::make_index_sequence<n - 3>(), std::get<n - 1>(all));
    }

    template <class Tuple, std::size_t... I>
    void recordFirst(const char* name, const Tuple& all, std::index_sequence<I...>, const std::string& fn)
    {
        journal_->recordText(fakes::call(std::string("bus.") + name, convert(std::get<I>(all))...) + " by " + fn);
    }

    template <class T>
    static const T& convert(const T& v) { return v; }
    // Being no template, this overload wins over the generic one, so a byte is recorded as a
    // number and not as a character.
    static int convert(unsigned char v) { return v; }
    static unsigned int convert(unsigned long v) { return static_cast<unsigned int>(v); }

    // For "ChatWindowModelController::onInviteFriendToGame" the file must end in
    // "ChatWindowModelController.cpp"; a path without a slash is compared whole. EXPECT lets the
    // request still be recorded after a mismatch.
    void check(const std::string& file, int line, const std::string& fn)
    {
        const std::string cls = fn.substr(0, fn.find("::"));
        const std::string base = file.substr(file.find_last_of('/') + 1);
        EXPECT_EQ(base, cls + ".cpp") << fn;
        EXPECT_GT(line, 0) << fn;
    }

    void keep(boost::signals2::connection c) { connections_.emplace_back(c); }

    std::shared_ptr<fakes::Journal> journal_;
    // Declared after journal_ and so destroyed before it. The slots hold a bare this, and the
    // scoped connections cut them off from the global signals when the recorder goes.
    std::vector<boost::signals2::scoped_connection> connections_;
};
