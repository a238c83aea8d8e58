/*
 * Looks up the installed host anew on each call and gives null when there is none, so callers must
 * check the result. connectRow() makes that check itself and leaves the row unconnected.
 */
#include "UI/Chat/ChatLinks.h"

#include "Controllers/SlotsChatWindow.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UI/Toolkit/LobbyHost.h"

namespace chatlinks {

QWidget* mainForm()
{
    const LobbyHost* host = LobbyHost::installed();
    return host ? host->mainWindow() : nullptr;
}

SlotsChatWindow* chatSlots()
{
    // The host lives until after every widget is gone, so the raw pointer stays good.
    LobbyHost* host = LobbyHost::installed();
    return host ? &host->chatWindowSlots() : nullptr;
}

// Call it once per row: connections are not unique, so a second call would run each slot twice per
// signal.
void connectRow(CWChatUserListItem* row, bool addFriend)
{
    SlotsChatWindow* adapter = chatSlots();
    if (!adapter)
        return;
    QObject::connect(row, SIGNAL(mouseDown()), adapter, SLOT(buddyClicked()));
    QObject::connect(row, SIGNAL(selectFriendToChat(QString)), adapter, SLOT(buddyDoubleClicked(QString)));
    QObject::connect(row, SIGNAL(inviteFriendToGame(QString)), adapter, SLOT(onInviteFriendToGame(QString)));
    if (addFriend)
        QObject::connect(row, SIGNAL(addFriend(QString)), adapter, SLOT(onAddBuddyAsFriend(QString)));
}

} // namespace chatlinks
