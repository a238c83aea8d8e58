#pragma once
// How the social widgets reach their host: the main form and the chat window's slot adapter.
// Both are absent while there is no host (widget tests without one).
class QWidget;
class CWChatUserListItem;
class SlotsChatWindow;

// GUI thread.
namespace chatlinks {

QWidget* mainForm();
SlotsChatWindow* chatSlots();
// A player row's press, chat and invite (and, with addFriend, its add) to the chat window.
void connectRow(CWChatUserListItem* row, bool addFriend);

} // namespace chatlinks
