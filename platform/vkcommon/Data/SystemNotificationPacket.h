/*
 * Holds the notifications as raw pointers that the destructor deletes. Copying is deleted because
 * a second packet with the same pointers would delete them again.
 */
#pragma once
// The system-notification answer; owns its items.
#include <vector>

#include "Data/SystemNotificationItem.h"

namespace Data {

struct SystemNotificationPacket
{
    SystemNotificationPacket() = default;
    SystemNotificationPacket(const SystemNotificationPacket&) = delete;
    SystemNotificationPacket& operator=(const SystemNotificationPacket&) = delete;
    ~SystemNotificationPacket()
    {
        for (SystemNotificationItem* i : items)
            delete i;
    }

    std::vector<SystemNotificationItem*> items;
};

} // namespace Data
