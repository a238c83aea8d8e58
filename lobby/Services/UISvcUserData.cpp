/*
 * Requests a player's data by nickname and passes the answer to the player-data page. The nickname
 * is compared with the chat state's own name twice: on sending, to ask for the local upgrades too,
 * and on receiving, to replace the favourite heroes.
 */
#include "Services/UISvcUserData.h"

#include <boost/bind/bind.hpp>

#include "Data/NewUserDataStructure.h"
#include "Msg/Auth.h"
#include "Msg/Lobby.h"
#include "Services/UISvcChatState.h"
#include "UiMsg.h"

using namespace boost::placeholders;

void UISvcUserData::init()
{
    link_.keep(Msg::Lobby::UIUserData_Return_Notyfify.connect(
        boost::bind(&UISvcUserData::onUIUserData_Return_Notify, this, _1, _2, _3, _4)));
}

void UISvcUserData::requestUserData(const std::string& nickname)
{
    // The name is stored before the request leaves, so the upgrades record already names this
    // player when an answer comes. Without a record this step is skipped.
    if (const boost::shared_ptr<Data::UpgradesWindowStructure> upgrades =
            boost::atomic_load(&DataPool::LogicState::upgradesWindowStructure_))
        upgrades->setPlayerName(nickname);
    Msg::Auth::UserData_Required_Invoke(nickname, UISVC_HERE("UISvcUserData::requestUserData"));
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (chat && nickname == chat->getSelfName())
        Msg::Lobby::RequestLocalUserUpgrades(UISVC_HERE("UISvcUserData::requestUserData"));
}

void UISvcUserData::onUIUserData_Return_Notify(boost::shared_ptr<void> answer, const std::string& file, int line,
                                               const std::string& function)
{
    UISVC_HOP(&UISvcUserData::onUIUserData_Return_Notify, this, answer, file, line, function);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (answer && chat) {
        const Data::NewUserDataStructure& data = *boost::static_pointer_cast<Data::NewUserDataStructure>(answer);
        if (data.nickname == chat->getSelfName()) {
            // Emptied first so that a repeated answer replaces the list: two answers with 3 heroes
            // leave 3, not 6.
            chat->favouriteHeroes.clear();
            for (const Data::FavouriteHero& hero : data.favouriteHeroes)
                chat->favouriteHeroes.push_back(hero.heroName);
        }
    }
    // Outside the checks, so the page also hears of a null answer, and after the update, so it
    // finds the new favourites.
    UiMsg::UserData_Return_Notify(answer);
}
