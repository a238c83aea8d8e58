/*
 * Carries the UI bridge's chat calls to two widgets, the side panel's pages and the private-chat
 * pop-up. The methods look the widgets up afresh through ChatWidgets and skip the work when the
 * one they need is null, so a call with no main window does nothing. Text comes in as UTF-8 and is
 * converted to QString on the way. The live calls add single lines to the pop-up, while
 * reloadChatHistory() replaces its whole content from the stored conversation.
 */
#include "View/ViewChatWindow.h"

#include "DataPool/LogicState.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWWidgetChatPopup.h"
#include "UI/Chat/CWWidgetChatRelatedPages.h"
#include "UI/Chat/CWWidgetNotificationList.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UILogic.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

namespace {

// The two chat widgets of the main window, held with the front object for one call. The pop-up
// is made when a call would change what it shows; a call that only hides or reads it leaves one
// not made alone (it would hide nothing and read empty).
struct ChatWidgets
{
    // Each lookup rests on the one before, so missing parts or a missing main window leave both
    // widgets null. Callers need to test only the widget they use.
    explicit ChatWidgets(bool makePopup = true) : ui(FrameHost::installedParts())
    {
        FrmLobbyMain* window = ui ? ui->mainForm_.get() : nullptr;
        pages = window ? window->chatPages() : nullptr;
        popup = !window ? nullptr : makePopup ? window->chatPopup() : window->madeChatPopup();
    }
    FrameParts* ui;
    CWWidgetChatRelatedPages* pages = nullptr;
    CWWidgetChatPopup* popup = nullptr;
};

const bool kLeaveUnmade = false;

// The length is passed along, so text with a zero byte inside is not cut there.
QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace

// Has no QObject parent because FrameParts holds the adapter in a shared_ptr; a parent would
// delete it a second time.
ViewChatWindow::ViewChatWindow()
    : QObject(nullptr)
{
}

void ViewChatWindow::hideChatPanels()
{
    hideChatPopup();
    hideFriendList();
}

void ViewChatWindow::showBuddySearchResult(std::string nickname, bool found)
{
    ChatWidgets w(kLeaveUnmade);
    if (!w.pages)
        return;
    CWChat* panel = w.pages->chatUser();
    // Earlier results go first, so the list holds just this answer. The not-found hint uses the
    // same call as a hit, told apart by the false.
    panel->searchList()->clear();
    if (found)
        panel->showSearchResult(utf8(nickname), true);
    else
        panel->showSearchResult(tr("No such user or the user is offline"), false);
    panel->searchList()->setFocus(Qt::OtherFocusReason);
}

void ViewChatWindow::showFriendList()
{
    // This hides the whole side panel, not just one list, so it has to run before the friend list
    // is shown.
    hideNotificationList();
    ChatWidgets w(kLeaveUnmade);
    if (w.pages)
        w.pages->showFriendList();
}

void ViewChatWindow::hideFriendList()
{
    ChatWidgets w(kLeaveUnmade);
    if (w.pages)
        w.pages->hide();
}

void ViewChatWindow::showFriendPage()
{
    ChatWidgets w(kLeaveUnmade);
    if (w.pages)
        w.pages->chatUser()->showFriendPage();
}

void ViewChatWindow::showGroupPage()
{
    ChatWidgets w(kLeaveUnmade);
    if (w.pages)
        w.pages->chatUser()->showGroupPage();
}

void ViewChatWindow::openBuddyChat(std::string nickname)
{
    ChatWidgets w;
    if (w.popup)
        w.popup->openBuddyTab(utf8(nickname));
}

void ViewChatWindow::showChatPopup()
{
    ChatWidgets w;
    if (!w.popup)
        return;
    w.popup->show();
    w.popup->updateEmptyState();
    // When the pop-up is already open behind another window, show() changes nothing and only
    // raise() brings it forward.
    w.popup->raise();
}

void ViewChatWindow::hideChatPopup()
{
    ChatWidgets w(kLeaveUnmade);
    if (w.popup)
        w.popup->hide();
}

void ViewChatWindow::showNotificationList()
{
    ChatWidgets w(kLeaveUnmade);
    if (!w.pages)
        return;
    // The page is chosen and its empty hint refreshed before show(), so the panel does not come up
    // with the previous page.
    w.pages->chatStackPages()->setCurrentIndex(1);
    w.pages->notificationList()->updateEmptyHint();
    w.pages->show();
}

// Both lists sit in the same side panel, so hiding either one hides the panel, whichever list it
// shows.
void ViewChatWindow::hideNotificationList()
{
    hideFriendList();
}

void ViewChatWindow::receiveBuddyMessage(std::string name, std::string time, std::string text)
{
    ChatWidgets w;
    if (!w.popup)
        return;
    const QString sender = utf8(name);
    w.popup->receiveMessage(sender, CWWidgetChatPopup::formatChatMessage(sender, utf8(time), utf8(text)));
}

void ViewChatWindow::showOwnMessage(std::string name, std::string time, std::string text)
{
    ChatWidgets w;
    if (!w.popup)
        return;
    QString sender = utf8(name);
    QString line = utf8(text);
    // The logic core sends the echo without a sender when the player writes too fast.
    if (sender.isEmpty()) {
        sender = tr("System message");
        line = tr("You sent too fast, wait for a second");
    }
    w.popup->lineEdit()->clear();
    w.popup->lineEdit()->setFocus(Qt::OtherFocusReason);
    // The true marks the line as the player's own, as the flags in reloadChatHistory() do; the
    // too-fast notice gets it too.
    w.popup->appendLine(CWWidgetChatPopup::formatChatMessage(sender, utf8(time), line), true);
    w.popup->scrollToBottom();
}

std::string ViewChatWindow::getInputText()
{
    ChatWidgets w(kLeaveUnmade);
    return w.popup ? w.popup->lineEdit()->text().toUtf8().toStdString() : std::string();
}

void ViewChatWindow::addNotification(boost::shared_ptr<Data::Notification> notification)
{
    ChatWidgets w(kLeaveUnmade);
    if (w.pages)
        w.pages->notificationList()->addNotification(notification);
}

void ViewChatWindow::removeNotification(std::string id)
{
    ChatWidgets w(kLeaveUnmade);
    if (w.pages)
        w.pages->notificationList()->removeNotification(id);
}

bool ViewChatWindow::isNotificationListVisible()
{
    ChatWidgets w(kLeaveUnmade);
    // Qt reports a widget visible only if its ancestors are too, so this is false while the panel
    // is hidden.
    return w.pages && w.pages->notificationList()->isVisible();
}

void ViewChatWindow::reloadChatHistory()
{
    ChatWidgets w;
    if (!w.popup)
        return;
    // Loaded atomically since another thread may replace the pointer; the local copy keeps the
    // object alive until this method returns.
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    std::string partner;
    Data::ChatHistory history;
    // A copy taken under the chat state's lock: the logic thread may be appending meanwhile.
    if (!chat || !chat->copyPartnerChatHistory(partner, history)) {
        w.popup->showLines(QString(), {});
        return;
    }
    // One flag per message, in the order of the paragraphs from historyHtml(). A message is the
    // player's own when its sender is not the partner: with partner Ann, senders Ann, Bob, Ann
    // give false, true, false.
    std::vector<bool> own;
    own.reserve(history.size());
    for (const Data::UserChatMsg& message : history)
        own.push_back(message.sender != partner);
    w.popup->showLines(historyHtml(history), own);
}

// The zero margins keep paragraphs as close as appended lines, because Qt's HTML import otherwise
// puts space around them. An empty history gives an empty string.
QString ViewChatWindow::historyHtml(const Data::ChatHistory& history)
{
    // One paragraph per message, as a line-by-line append would give, handed to the view in one
    // insertion: parsing and laying out the document once instead of once per line.
    static const QString open = QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px;\">");
    static const QString close = QStringLiteral("</p>");
    QString html;
    for (const Data::UserChatMsg& message : history) {
        html += open;
        html += CWWidgetChatPopup::formatChatMessage(utf8(message.sender), utf8(formatHourMinute(message.time)),
                                                     utf8(message.text));
        html += close;
    }
    return html;
}
