/*
 * Keeps the chat channel's membership in the shared state and carries channel texts both ways. A
 * received text is cut, wrapped in a shared packet and raised as a VkCore event; the stateIn
 * handlers get such a packet back as untyped data and pass its text to the screen messages. The
 * player's own texts are cut and sent with a callback that leads to onFloodControl when a text is
 * refused. Bus handlers hop to the logic thread before they touch any state.
 */
#include "process/channel/ChannelProcess.h"
#include "process/ProcessLocation.h"
#include "process/chat_mode/ChatStateOps.h"

#include "VkCore.h"

#include "DataPool/LogicState.h"
#include "Msg/Channel.h"
#include "SingletonT.h"
#include "Utils/ClockText.h"
#include "Utils/TextConv.h"
#include "os/ConsoleLine.h"

#include <boost/bind/bind.hpp>
#include <boost/function.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>

#include <cstdio>
#include <ctime>

// fn must be a string literal, since it is joined to the prefix by literal pasting. The result
// fills the file, line and function arguments at the end of a message call.
#define CHANNEL_HERE(fn) PROCESS_LOCATION("process\\channel\\ChannelProcess", "process::ChannelProcess::" fn)

// When hop returns true, the bound call has been taken over and this run ends; otherwise the body
// goes on. It must be the first statement, or work placed before it would be done twice.
// boost::bind copies the arguments, so references given to the handler need not outlive it.
#define CHANNEL_HOP(...)                                                                        \
    if (VkCore::hop(boost::bind(__VA_ARGS__)))                                                  \
    return

namespace process {

namespace {

boost::function<void()> floodCallback()
{
    // Bound to the singleton, not to one instance: the chat connection may call it late.
    return [] {
        // A late call with no ChannelProcess in place does nothing.
        if (SingletonT<ChannelProcess>::isCreated())
            SingletonT<ChannelProcess>::getInstance()->onFloodControl();
    };
}

} // namespace

ChannelProcess::ChannelProcess()
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using boost::placeholders::_4;
    using boost::placeholders::_5;
    // Each handler is bound to the raw this pointer, so the object must outlive the connections
    // held in bus_.
    bus_ += Msg::Channel::Channel_Change_Notify.connect(boost::bind(&ChannelProcess::onChannel_Change_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Channel::Channel_Join_Notify.connect(boost::bind(&ChannelProcess::onChannel_Join_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Channel::Channel_Left_Notify.connect(boost::bind(&ChannelProcess::onChannel_Left_Notify, this, _1, _2, _3, _4, _5));
    bus_ += Msg::Channel::Channel_Msg_Notify.connect(boost::bind(&ChannelProcess::onChannel_Msg_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::Channel::CoreTmmCurrentChannel_SendMsg_Invoke.connect(
        boost::bind(&ChannelProcess::onTmmChannel_Msg_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::Channel::CoreHeroCurrentChannel_SendMsg_Invoke.connect(
        boost::bind(&ChannelProcess::onHeroChannel_Msg_Invoke, this, _1, _2, _3, _4));
}

void ChannelProcess::cutText(std::string& text)
{
    // With three-byte characters the 250 bytes hold 83 of them, 249 bytes; the 84th is dropped
    // whole.
    cutUtf8(text, MaxTextBytes);
}

void ChannelProcess::onChannel_Change_Notify(Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet packet,
                                             const std::string& file, int line, const std::string& func)
{
    CHANNEL_HOP(&ChannelProcess::onChannel_Change_Notify, this, packet, file, line, func);
    Data::ChannelStructure& channel = *DataPool::LogicState::channelState_;
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    channel.setId(packet.id);
    channel.flags = packet.flags;
    channel.text = packet.text;
    channel.name = packet.name;

    // The counts came from the wire: walk only the entries the lists hold.
    channel.marks.clear();
    // Ids are kept as decimal text, 42 as "42", the same form as the keys of the chat maps.
    for (const Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet::Mark& mark : packet.marks)
        channel.marks.push_back(std::make_pair(boost::lexical_cast<std::string>(mark.accountId), mark.mark));

    // Members come and go from the name index the private chats are found through.
    Data::ChatStructure::Lock lock = chat.lock();
    // The old members are taken out of the chat state before the list is cleared, since the list
    // says who they were.
    for (const std::string& id : channel.members)
        removeChannelMember(chat, id);
    channel.members.clear();

    for (const Data::Protocol::ChatClientInfo& member : packet.members)
    {
        const std::string id = boost::lexical_cast<std::string>(member.accountId);
        channel.members.push_back(id);
        std::map<std::string, Data::UserBasicInfo>::iterator user = chat.users.find(id);
        if (user == chat.users.end())
            user = chat.users.insert(std::make_pair(id, Data::UserBasicInfo())).first;
        applyChannelInfo(member, user->second);
        // insert keeps an entry that is already there, so a known name still leads to the id it
        // had.
        chat.nameToId.insert(std::make_pair(member.name, id));
    }
}

void ChannelProcess::onChannel_Join_Notify(Data::Protocol::CHAT_CMD_JOINED_CHANNEL_Packet packet,
                                           const std::string& file, int line, const std::string& func)
{
    CHANNEL_HOP(&ChannelProcess::onChannel_Join_Notify, this, packet, file, line, func);
}

void ChannelProcess::onChannel_Left_Notify(uint32_t a, uint32_t b, const std::string& file, int line,
                                           const std::string& func)
{
    CHANNEL_HOP(&ChannelProcess::onChannel_Left_Notify, this, a, b, file, line, func);
}

void ChannelProcess::onChannel_Msg_Notify(Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet packet, const std::string& file,
                                          int line, const std::string& func)
{
    CHANNEL_HOP(&ChannelProcess::onChannel_Msg_Notify, this, packet, file, line, func);
    // Cut before the event is raised, so its receivers see the shortened text.
    cutIncomingText(packet.text);
    // The event carries a shared copy as untyped data. The stateIn handlers cast it back to this
    // packet type, so the two must stay the same.
    SingletonT<VkCore>::getInstance()->triggerEvent(
        Event_ChannelMsg_NOTIFY, boost::make_shared<Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet>(packet));
}

void ChannelProcess::onTmmChannel_Msg_Invoke(const std::string& text, const std::string& file, int line,
                                             const std::string& func)
{
    CHANNEL_HOP(&ChannelProcess::onTmmChannel_Msg_Invoke, this, text, file, line, func);
    std::string cut = text;
    cutText(cut);
    Msg::Channel::NetTeamFindChannel_Send_Invoke(cut, floodCallback(), file, line, func);
}

void ChannelProcess::onHeroChannel_Msg_Invoke(const std::string& text, const std::string& file, int line,
                                              const std::string& func)
{
    CHANNEL_HOP(&ChannelProcess::onHeroChannel_Msg_Invoke, this, text, file, line, func);
    std::string cut = text;
    cutText(cut);
    Msg::Channel::NetHeroPickChannel_Send_Invoke(cut, floodCallback(), CHANNEL_HERE("onHeroChannel_Msg_Invoke"));
}

void ChannelProcess::onFloodControl()
{
    CHANNEL_HOP(&ChannelProcess::onFloodControl, this);
    os::writeConsoleLine("Flood control!!!");
    // The event carries no data, so its handlers get a null pointer.
    SingletonT<VkCore>::getInstance()->triggerEvent(Event_FloodControl_NOTIFY, boost::shared_ptr<void>());
}

void ChannelProcess::stateIn_TeamFinderChannelMsg_Notify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    // The cast is unchecked: the event must carry this packet type. data keeps the packet alive
    // for the whole call.
    const Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet* msg =
        static_cast<const Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet*>(data.get());
    if (!msg)
        return;
    const std::string sender =
        DataPool::LogicState::teamfinderState_->getNameById(boost::lexical_cast<std::string>(msg->senderId));
    Msg::Channel::UITeamFinderChannel_Receive_Notify(sender, getCurrentTimeText(), msg->text,
                                                     CHANNEL_HERE("stateIn_TeamFinderChannelMsg_Notify"));
}

void ChannelProcess::stateIn_HeroPickChannelMsg_Notify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet* msg =
        static_cast<const Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet*>(data.get());
    if (!msg)
        return;
    const Data::HeroPickingStructure& pick = *DataPool::LogicState::heropickingState_;
    // An unknown sender has no name; looking "" up would hit an empty place.
    const std::string name = pick.getPlayerNameById(msg->senderId);
    const int index = name.empty() ? -1 : pick.getPlayerIndexByName(name);
    // Dividing by TeamSlots gives the side: indexes 0 to TeamSlots - 1 give 0, the next TeamSlots
    // give 1. Texts from the other side are dropped. The -1 test is needed because -1 divided by a
    // TeamSlots above 1 rounds to 0 and would pass for the first side.
    if (index == -1 || index / Data::HeroPickingStructure::TeamSlots != pick.ownSlotIndex() / Data::HeroPickingStructure::TeamSlots)
        return;
    Msg::Channel::UIHeroPickChannel_Receive_Notify(index, msg->text, CHANNEL_HERE("stateIn_HeroPickChannelMsg_Notify"));
}

void ChannelProcess::ReceivePublicRoomChannelMsg(int, int, int, bool*, boost::shared_ptr<void> data)
{
    // The data goes on uncast and untested, null included.
    Msg::Channel::UIReceivePublicRoomMsg(data, CHANNEL_HERE("ReceivePublicRoomChannelMsg"));
}

} // namespace process
