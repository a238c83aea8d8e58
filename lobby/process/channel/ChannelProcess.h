#pragma once
// The chat channel of the team-finder group, the game lobby or the custom room: keeps the
// channel state, hands received messages to the screen the stage needs and sends the player's
// channel texts with a flood callback. Owned by the logic thread: every bus handler hops there.
#include "process/BusConnections.h"
#include "Data/CHAT_CMD_CHANGED_CHANNEL_Packet.h"
#include "Data/CHAT_CMD_CHANNEL_MSG_Packet.h"
#include "Data/CHAT_CMD_JOINED_CHANNEL_Packet.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace process {

class ChannelProcess
{
public:
    // Channel texts are cut to this many bytes, whole characters at a time.
    enum { MaxTextBytes = 250 };

    ChannelProcess();
    ChannelProcess(const ChannelProcess&) = delete;
    ChannelProcess& operator=(const ChannelProcess&) = delete;

    void onChannel_Change_Notify(Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet packet, const std::string& file,
                                 int line, const std::string& func);
    void onChannel_Join_Notify(Data::Protocol::CHAT_CMD_JOINED_CHANNEL_Packet packet, const std::string& file, int line,
                               const std::string& func);
    void onChannel_Left_Notify(uint32_t a, uint32_t b, const std::string& file, int line, const std::string& func);
    void onChannel_Msg_Notify(Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet packet, const std::string& file, int line,
                              const std::string& func);
    void onTmmChannel_Msg_Invoke(const std::string& text, const std::string& file, int line, const std::string& func);
    void onHeroChannel_Msg_Invoke(const std::string& text, const std::string& file, int line, const std::string& func);
    // Called by the chat connection, possibly on its own thread, when its flood limit refuses a text.
    void onFloodControl();

    void stateIn_TeamFinderChannelMsg_Notify(int stage, int event, int nextStage, bool* accept,
                                             boost::shared_ptr<void> data);
    void stateIn_HeroPickChannelMsg_Notify(int stage, int event, int nextStage, bool* accept,
                                           boost::shared_ptr<void> data);
    void ReceivePublicRoomChannelMsg(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);

    // Cuts a text to MaxTextBytes by dropping whole last characters.
    static void cutText(std::string& text);

private:
    BusConnections bus_;
};

} // namespace process
