/*
 * Converts price, game-mode, privilege and system-message nodes into records. The packet readers
 * allocate a result, fill what the node offers and return it even if the inner list is absent, so
 * a caller can tell an empty answer from a null one. System messages take a longer path:
 * parseSystemNotifications gives each message to readNotification, which parses the message's
 * content text as a tree of its own, maps its type to a code and picks the fields by that code.
 * parsePrivilegeFlags instead updates a caller's object in place.
 */
#include "protocol/records/StoreNoticeReader.h"

#include <log4cxx/logger.h>

#include "protocol/records/ReaderHelpers.h"

namespace Util {

namespace {

const char* const kArtifactGiftTitle = "神器赠送";
const char* const kSystemNoticeTitle = "系统通知";

// The codes drive the switch in readNotification; an unlisted type gives 0 and ends in its default
// branch.
int32_t typeCodeOf(const std::string& type)
{
    if (type == "gm_system")
        return 1;
    if (type == "gm_reward")
        return 8;
    if (type == "send_artifact")
        return 9;
    if (type == "point_change")
        return 2;
    if (type == "level_up")
        return 7;
    return 0;
}

// A membership with its flag key ("VIP", "BLUE"): the level, plus the yearly bonus.
void readMembership(const utils::CPHPData& node, const char* flagKey, uint32_t yearlyBonus, uint8_t& target)
{
    // With the flag absent or false, or a level below 1, the target keeps its earlier value and is
    // not set to 0.
    if (!boolByKey(node, flagKey))
        return;
    const int32_t level = node.getInt("LEVEL");
    if (level <= 0)
        return;
    // Wrapping sum, low 8 bits kept: a huge level from the server must not overflow.
    const uint32_t value = uint32_t(level) + (boolByKey(node, "IS_YEAR") ? yearlyBonus : 0u);
    // A yearly LEVEL 7 with a bonus of 8 gives 15. A plain LEVEL of 300 gives 44, as 256 is cut
    // off.
    target = uint8_t(value & 0xffu);
}

// Null when the message makes no item.
Data::SystemNotificationItem* readNotification(const utils::CPHPData& message)
{
    const std::string raw = message.getString("content", std::string());
    // The content is itself serialized text, so it needs a second parse. This tree dies on return,
    // so anything the item keeps must be copied out of it.
    const utils::CPHPData tree(raw);
    int32_t typeCode = typeCodeOf(tree.getString("type", std::string()));
    const utils::CPHPData* c = tree.find("content");
    switch (typeCode) {
    case 1:
    case 8: {
        if (!c)
            return nullptr;
        Data::SystemNotificationItem* item = new Data::SystemNotificationItem();
        item->typeCode = typeCode;
        item->title = c->getString("title", std::string());
        item->body = c->getString("body", std::string());
        item->duration = c->getInt("duration");
        return item;
    }
    case 9: {
        if (!c)
            return nullptr;
        Data::SystemNotificationItem* item = new Data::SystemNotificationItem();
        item->typeCode = typeCode;
        item->senderAccountId = c->getInt("sender_aid");
        item->senderName = c->getString("sender_name", std::string());
        item->itemId = c->getInt("id");
        item->quantity = c->getInt("quntity");
        item->title = kArtifactGiftTitle;
        item->body = "not set yet";
        return item;
    }
    case 2:
        // addPoints becomes an item with code 3, not 2, whose body is the points text. The three
        // other known changes make no item. An unlisted change, or a missing content node, falls
        // through to the raw-text notice.
        if (c) {
            const std::string change = c->getString("change_type", std::string());
            if (change == "addPoints") {
                Data::SystemNotificationItem* item = new Data::SystemNotificationItem();
                item->typeCode = 3;
                item->body = c->getString("points", std::string());
                return item;
            }
            if (change == "addMMPoints" || change == "removePoints" || change == "removeMMPoints")
                return nullptr;
        }
        break;
    // Needs no content node: the code alone is the message.
    case 7: {
        Data::SystemNotificationItem* item = new Data::SystemNotificationItem();
        item->typeCode = typeCode;
        return item;
    }
    default:
        break;
    }
    // Anything unrecognised, plain text included, is shown as a system notice with its raw text.
    Data::SystemNotificationItem* item = new Data::SystemNotificationItem();
    // Here the code is 0 for an unlisted type or 2 for a point change that was not recognised.
    item->typeCode = typeCode;
    item->title = kSystemNoticeTitle;
    item->body = raw;
    return item;
}

} // namespace

Data::ProductPriceResponse* parseProductInfo(const utils::CPHPData* root)
{
    if (!root) {
        LOG4CXX_WARN(log4cxx::Logger::getLogger("parseProductInfo"), "price answer without a value tree");
        return nullptr;
    }
    Data::ProductPriceResponse* response = new Data::ProductPriceResponse();
    // Set before the list is looked at, so an answer carrying just an error code still reports it,
    // with no products.
    response->errorCode = root->getInt("errorCode");
    const utils::CPHPData* info = root->find("productInfo");
    if (!info || !info->isArray())
        return response;
    for (const utils::CPHPData& p : info->children()) {
        Data::ProductPriceItem item;
        item.productId = p.getString("product_id", std::string());
        const bool purchasable = boolByKey(p, "purchasable");
        const bool inStore = boolByKey(p, "in_store");
        item.premiumMmpCost = p.getInt("premium_mmp_cost");
        item.cost = p.getInt("cost");
        // Each flag is a separate bit, so both can be set at once; the value is built afresh for
        // every product.
        item.flags = (inStore ? uint32_t(Data::ProductPriceItem::InStore) : 0u)
            | (purchasable ? uint32_t(Data::ProductPriceItem::Purchasable) : 0u);
        response->products.push_back(item);
    }
    return response;
}

Data::GameModePacket* parseRefreshStatus(const utils::CPHPData* node)
{
    if (!node)
        return nullptr;
    Data::GameModePacket* packet = new Data::GameModePacket();
    const utils::CPHPData* success = node->find("success");
    // An absent "success" counts as success.
    packet->success = success ? success->toBool() : true;
    packet->next_refresh_time = node->getInt("next_refresh_time");
    const utils::CPHPData* status = node->find("status");
    if (!status || !status->isArray())
        return packet;
    for (const utils::CPHPData& mode : status->children()) {
        // The size test protects the two fixed indexes below: child 0 is the availability and
        // child 1 the time text. Entries of another shape are skipped without ending the loop.
        if (!mode.isArray() || mode.children().size() != 2)
            continue;
        Data::GameModeStatusItem item;
        item.modeKey = mode.key();
        item.available = mode.children()[0].toBool();
        item.timeText = mode.children()[1].toString();
        packet->status.push_back(item);
    }
    return packet;
}

void parsePrivilegeFlags(const utils::CPHPData* node, Data::ZuIdentifier& identity)
{
    if (!node)
        return;
    if (const utils::CPHPData* netcafe = node->find("netcafe")) {
        const int32_t level = netcafe->getInt("LEVEL");
        // Levels outside 1 to 3 reset the field, so a LEVEL of 4 gives 0, whereas readMembership
        // leaves its target alone on an unusable level.
        identity.netcafeLevel = (level >= 1 && level <= 3) ? uint8_t(level) : 0;
    }
    // The yearly bonus differs by membership: LEVEL 5 becomes 14 here and 13 for VIP.
    if (const utils::CPHPData* blue = node->find("zublue"))
        readMembership(*blue, "BLUE", 9, identity.blueLevel);
    if (const utils::CPHPData* vip = node->find("zuvip"))
        readMembership(*vip, "VIP", 8, identity.vipLevel);
}

Data::SystemNotificationPacket* parseSystemNotifications(const utils::CPHPData* root)
{
    if (!root)
        return nullptr;
    const utils::CPHPData* success = root->find("success");
    // Only a "success" that is present and false rejects the answer; a missing one is accepted.
    if (success && !success->toBool())
        return nullptr;
    Data::SystemNotificationPacket* packet = new Data::SystemNotificationPacket();
    const utils::CPHPData* messages = root->find("messages");
    if (!messages || messages->size() == 0 || !messages->isArray())
        return packet;
    for (const utils::CPHPData& message : messages->children()) {
        // Messages that make no item are left out, so the packet may hold fewer items than there
        // were messages, but no null pointers.
        if (Data::SystemNotificationItem* item = readNotification(message))
            packet->items.push_back(item);
    }
    return packet;
}

} // namespace Util
