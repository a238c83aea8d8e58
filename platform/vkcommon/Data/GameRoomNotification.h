#pragma once
// An invitation into another player's custom game room.
#include "Data/InviteNotification.h"

#include <cstdint>
#include <string>

namespace Data {

class GameRoomNotification : public InviteNotification
{
public:
    // The invitation's texts and number as the chat server sent them; enabled: the invitation
    // can be accepted in the stage it arrived in.
    GameRoomNotification(const std::string& secondText, const std::string& inviter, const std::string& self,
        const std::string& firstText, bool enabled, uint32_t number);

    const std::string& firstText() const { return firstText_; }
    const std::string& secondText() const { return secondText_; }
    uint32_t number() const { return number_; }

    // Accepting goes through the custom-room process, which decides by stage.
    void onConfirm() override;
    // Ignoring tells the inviter.
    void onIgnore() override;
    int type() const override;

private:
    std::string secondText_;
    std::string firstText_;
    uint32_t number_;
};

} // namespace Data
