/*
 * Edits the shared chat state in place: user records keyed by id, the name index that leads back
 * to those ids, buddy groups with their histories and online counts, and the bounded stores of
 * stranger histories and requester records. A record and its name index entry go together, so code
 * that erases a record calls forgetNameOf first, while the record still holds the name.
 * removeChannelMember, isBanned and removeBuddy take the state's lock themselves;
 * keepRequesterRecord relies on the caller holding it.
 */
#include "process/chat_mode/ChatStateOps.h"

#include "Utils/TextConv.h"

#include <algorithm>

namespace process {

namespace {

void copyBuddyEntry(const Data::Protocol::ChatClientInfo& entry, Data::UserBasicInfo& user)
{
    user.buddyEntry = entry.buddyEntry;
}

} // namespace

void applyChannelInfo(const Data::Protocol::ChatClientInfo& entry, Data::UserBasicInfo& user)
{
    user.accountId = entry.accountId;
    user.name = entry.name;
    user.status = entry.status;
    user.flags = entry.flags;
    user.text1 = entry.text1;
    user.text2 = entry.text2;
    user.text3 = entry.text3;
    user.byte1 = entry.byte1;
    copyBuddyEntry(entry, user);
}

// Unlike the channel rule this leaves text1 alone and also fills the extra, value and text4
// fields. Neither rule sets relation or groupName.
void applyUserInfo(const Data::Protocol::ChatClientInfo& entry, Data::UserBasicInfo& user)
{
    if (!entry.name.empty())
        user.name = entry.name;
    user.accountId = entry.accountId;
    user.text3 = entry.text3;
    user.status = entry.status;
    user.flags = entry.flags;
    user.text2 = entry.text2;
    user.byte1 = entry.byte1;
    copyBuddyEntry(entry, user);
    user.extraId = entry.extraId;
    user.extraText = entry.extraText;
    user.value1 = entry.value1;
    user.value2 = entry.value2;
    user.text4 = entry.text4;
}

void forgetNameOf(Data::ChatStructure& chat, const std::string& name, const std::string& id)
{
    const std::map<std::string, std::string>::iterator named = chat.nameToId.find(name);
    if (named != chat.nameToId.end() && named->second == id)
        chat.nameToId.erase(named);
}

void removeChannelMember(Data::ChatStructure& chat, const std::string& id)
{
    Data::ChatStructure::Lock held = chat.lock();
    std::map<std::string, Data::UserBasicInfo>::iterator user = chat.users.find(id);
    if (user != chat.users.end())
    {
        // Returning here also spares the buddy's game info, which the last line would erase.
        if (user->second.relation == Data::UserBasicInfo::RelationBuddy)
            return;
        forgetNameOf(chat, user->second.name, id);
        chat.users.erase(user);
    }
    chat.gameInfos.erase(id);
}

std::vector<std::string> keepRequesterRecord(Data::ChatStructure& chat, const std::string& id, bool made,
                                             const std::vector<std::string>& channelMembers)
{
    std::deque<std::string>& ids = chat.requesterIds;
    // Moves a listed id to the newest end: a, b, c with id b becomes a, c, b. An id that is
    // neither listed nor newly made is not added, since its record did not come from a request.
    const std::deque<std::string>::iterator listed = std::remove(ids.begin(), ids.end(), id);
    const bool wasListed = listed != ids.end();
    ids.erase(listed, ids.end());
    if (made || wasListed)
        ids.push_back(id);
    std::vector<std::string> forgotten;
    std::deque<std::string>::iterator it = ids.begin();
    // Walks from the oldest entry. Exempt entries are stepped over but stay listed, so the list
    // can remain above the limit until a later call.
    while (ids.size() > kRequesterRecordLimit && it != ids.end())
    {
        const std::map<std::string, Data::UserBasicInfo>::iterator user = chat.users.find(*it);
        // Just the list entry goes; a record that became a buddy's stays and is not reported as
        // forgotten.
        if (user == chat.users.end() || user->second.relation != Data::UserBasicInfo::RelationOther)
        {
            it = ids.erase(it);
            continue;
        }
        // With no conversation open chatPartner is empty; without that test a record with an empty
        // name would pass for the partner's.
        if (*it == id || (!chat.chatPartner.empty() && user->second.name == chat.chatPartner)
            || std::find(channelMembers.begin(), channelMembers.end(), *it) != channelMembers.end())
        {
            ++it;
            continue;
        }
        forgetNameOf(chat, user->second.name, *it);
        forgotten.push_back(*it);
        chat.users.erase(user);
        it = ids.erase(it);
    }
    return forgotten;
}

Data::ChatHistory* findBuddyChatHistory(Data::ChatStructure& chat, const std::string& name)
{
    std::map<std::string, std::string>::const_iterator id = chat.nameToId.find(name);
    if (id == chat.nameToId.end())
        return nullptr;
    // Membership is tested before indexing, so no history is created in a group the id does not
    // belong to.
    for (std::map<std::string, Data::BuddyGroup>::value_type& group : chat.buddyGroups)
        if (group.second.members.count(id->second))
            return &group.second.histories[id->second];
    return nullptr;
}

Data::ChatHistory& getStrangerChatHistory(Data::ChatStructure& chat, const std::string& name)
{
    std::map<std::string, Data::ChatHistory>& histories = chat.strangerHistories;
    const std::map<std::string, Data::ChatHistory>::iterator found = histories.find(name);
    if (found != histories.end())
        return found->second;
    // Makes room before the insert: at 20 histories one goes, and the new one brings the count
    // back to 20.
    while (histories.size() >= kStrangerHistoryLimit) {
        std::map<std::string, Data::ChatHistory>::iterator oldest = histories.end();
        for (std::map<std::string, Data::ChatHistory>::iterator h = histories.begin(); h != histories.end(); ++h) {
            if (h->first == chat.chatPartner)
                continue;
            // An empty history counts as time 0 and so goes before those with messages.
            const uint32_t last = h->second.empty() ? 0 : h->second.back().time;
            if (oldest == histories.end() || last < (oldest->second.empty() ? 0 : oldest->second.back().time))
                oldest = h;
        }
        // Nothing but the partner's history was found (possible with a limit of 1); erasing end()
        // would be undefined.
        if (oldest == histories.end())
            break;
        histories.erase(oldest);
    }
    return histories[name];
}

void appendToHistory(Data::ChatHistory& history, const Data::UserChatMsg& message)
{
    history.push_back(message);
    const auto sameSender = [&message](const Data::UserChatMsg& m) { return m.sender == message.sender; };
    // The new message is counted too, so the sender's 51st line drops his first. One erase is
    // enough, as each call adds one line.
    if (std::size_t(std::count_if(history.begin(), history.end(), sameSender)) > kChatHistoryLimit)
        history.erase(std::find_if(history.begin(), history.end(), sameSender));
}

void cutIncomingText(std::string& text)
{
    cutUtf8(text, kIncomingTextBytes);
}

bool isBanned(const Data::ChatStructure& chat, const std::string& name)
{
    Data::ChatStructure::Lock held = chat.lock();
    for (const std::map<int32_t, Data::UserBasicInfo>::value_type& banned : chat.bannedUsers)
        if (banned.second.name == name)
            return true;
    return false;
}

RemovedBuddy removeBuddy(Data::ChatStructure& chat, const std::string& id)
{
    RemovedBuddy result;
    Data::ChatStructure::Lock held = chat.lock();
    chat.gameInfos.erase(id);
    std::map<std::string, Data::UserBasicInfo>::iterator user = chat.users.find(id);
    if (user == chat.users.end())
        return result;
    result.name = user->second.name;
    result.groupName = user->second.groupName;
    forgetNameOf(chat, result.name, id);
    std::map<std::string, Data::BuddyGroup>::iterator group = chat.buddyGroups.find(result.groupName);
    if (group != chat.buddyGroups.end() && group->second.members.erase(id))
    {
        result.removed = true;
        // Has to run before the record is erased, as it reads the status. The tests below keep the
        // counts from passing zero.
        if (user->second.status != 0)
        {
            if (group->second.onlineCount > 0)
                --group->second.onlineCount;
            if (chat.onlineBuddyCount > 0)
                --chat.onlineBuddyCount;
        }
    }
    chat.users.erase(user);
    return result;
}

} // namespace process
