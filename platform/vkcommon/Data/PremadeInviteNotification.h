#pragma once
// An invitation into another player's team-finder group.
#include "Data/InviteNotification.h"

#include <string>

namespace Data {

class PremadeInviteNotification : public InviteNotification
{
public:
    // enabled: the invitation can be accepted in the stage it arrived in.
    PremadeInviteNotification(const std::string& inviter, const std::string& self, bool enabled);


    // Accepting asks the team finder to join the inviter's group.
    void onConfirm() override;
    int type() const override;

private:
};

} // namespace Data
