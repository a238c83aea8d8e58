#include "UI/Chat/ChatLinks.h"

#include "LobbyUI.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UI/Window/FrmLobbyMain.h"

namespace chatlinks {

QWidget* mainForm()
{
    const boost::shared_ptr<LobbyUI> ui = getLobbyUI();
    return ui ? ui->mainForm_.get() : nullptr;
}

SlotsChatWindow* chatSlots()
{
    // The front object lives until after every widget is gone, so the raw pointer stays good.
    const boost::shared_ptr<LobbyUI> ui = getLobbyUI();
    return ui ? &ui->slotsChatWindow_ : nullptr;
}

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
