#pragma once
// Readers of price, game-mode, privilege and system-notification answers.
#include "Data/GameModePacket.h"
#include "Data/ProductPriceResponse.h"
#include "Data/SystemNotificationPacket.h"
#include "Data/ZuIdentifier.h"
#include "utils/CPHPData.h"

namespace Util {

// Null (with a log line) for a null root; else a new record the caller owns.
Data::ProductPriceResponse* parseProductInfo(const utils::CPHPData* root);
// Null for a null node; else a new record the caller owns.
Data::GameModePacket* parseRefreshStatus(const utils::CPHPData* node);
// Fills the VIP, internet-cafe and blue levels; a null node changes nothing.
void parsePrivilegeFlags(const utils::CPHPData* node, Data::ZuIdentifier& identity);
// Null for a null root or "success" false; else a new packet the caller owns.
Data::SystemNotificationPacket* parseSystemNotifications(const utils::CPHPData* root);

} // namespace Util
