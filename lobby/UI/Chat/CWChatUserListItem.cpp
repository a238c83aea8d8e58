/*
 * Shows one player in a list: avatar, name, badges, status light and text, and a button for a live
 * address. setUserInfo() is the main way in; it turns a user record into an online and in-game
 * pair plus an identity, and the smaller setters spread these over the child widgets. Clicks and
 * menu choices mostly go out as signals carrying the nickname, so the owner does the chatting,
 * inviting and friend changes. The nickname identifies the player throughout, and the light's
 * colour also decides which menu entries are enabled.
 */
#include "UI/Chat/CWChatUserListItem.h"

#include "Controllers/UISignals.h"
#include "Controllers/SlotsChatWindow.h"
#include "UI/Toolkit/LobbyHost.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChat.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Chat/ChatMenu.h"
#include "UI/Toolkit/Forms/ChatUserFields.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/UICommonFun.h"
#include "Services/LobbyQueries.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <log4cxx/logger.h>

namespace {

// Gives null for an unknown colour, so a caller passing a value it didn't choose itself must test
// the result.
const char* indicatorStyle(int color)
{
    switch (color) {
    case GREEN:
        return "background-image:url(:/newLauncher/chat/online.png);";
    case YELLOW:
        return "background-image:url(:/newLauncher/chat/ingame.png);";
    case GREY:
        return "background-image:url(:/newLauncher/chat/offline.png);";
    default:
        return nullptr;
    }
}

// Null until a host is installed; the confirm dialog then gets no parent window.
QWidget* hostMainWindow()
{
    const LobbyHost* host = LobbyHost::installed();
    return host ? host->mainWindow() : nullptr;
}

} // namespace

CWChatUserListItem::CWChatUserListItem(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetUserListItem");
    resize(330, 48);
    setWindowTitle("Form");
    ui_.widget = new QWidget(this);
    ui_.widget->setObjectName("widget");
    ui_.widget->setGeometry(0, 0, 330, 48);
    ui_.widget->setContextMenuPolicy(Qt::NoContextMenu);
    // The selector goes by the object name set above, so renaming the widget would lose the hover
    // highlight.
    ui_.widget->setStyleSheet("#widget:hover {\n\tbackground: rgba(215, 192, 223, 56);\n}");
    ui_.widget->setAttribute(Qt::WA_StyledBackground, true);
    ui_.lblStatusIndicator = new QLabel(ui_.widget);
    ui_.lblStatusIndicator->setObjectName("lblStatusIndicator");
    ui_.lblStatusIndicator->setGeometry(48, 30, 11, 11);
    ui_.lblStatusIndicator->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.lblStatusIndicator->setStyleSheet(indicatorStyle(GREEN));
    ui_.lblSignature = new QLabel(ui_.widget);
    ui_.lblSignature->setTextFormat(Qt::PlainText); // a player's signature, never markup
    ui_.lblSignature->setObjectName("lblSignature");
    ui_.lblSignature->setGeometry(64, 28, 41, 16);
    ui_.lblSignature->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.lblSignature->setStyleSheet("font: 12px \"微软雅黑\";\ncolor: #818693;");
    ui_.lblSignature->setText(QCoreApplication::translate("WidgetUserListItem", "游戏中"));
    ui_.lblAvatar = new QClickableLabel(ui_.widget);
    ui_.lblAvatar->setObjectName("lblAvatar");
    ui_.lblAvatar->setGeometry(3, 5, 36, 36);
    ui_.lblAvatar->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.lblAvatar->setScaledContents(true);
    ui_.lblAvatar->setAlignment(Qt::AlignCenter);
    ui_.lblAvatar->setIndent(0);
    ui_.lblAvatar->setTextInteractionFlags(Qt::NoTextInteraction);
    ui_.lblAvatar->setCursor(Qt::ArrowCursor);
    ui_.identifierWgt = new CWWidgetUserIdentifier(ui_.widget);
    ui_.identifierWgt->setObjectName("identifierWgt");
    ui_.identifierWgt->setGeometry(43, 1, 253, 21);
    ui_.btnLive = new QPushButton(ui_.widget);
    ui_.btnLive->setObjectName("btnLive");
    ui_.btnLive->setGeometry(250, 14, 28, 20);
    ui_.btnLive->setCursor(Qt::PointingHandCursor);
    ui_.btnLive->setText(QString());
    ui_.btnLive->setStyleSheet(
        "QPushButton {\n\tborder-image: url(:/newLauncher/chat/live.png);\n\tbackground: transparent;\n}\n"
        "QPushButton:hover {\n\tborder-image: url(:/newLauncher/chat/live_hover.png);\n}\n"
        "QPushButton:pressed, QPushButton:disabled {\n\tborder-image: url(:/newLauncher/chat/live.png);\n}");
    ui_.zu = new CWWidgetZuIdentifier(ui_.widget);
    ui_.zu->setObjectName("zu");
    ui_.zu->setGeometry(100, 26, 155, 20);

    // The inner widget and several labels have NoContextMenu, which makes Qt defer the request to
    // the parent. A right click on them therefore ends up here, as one request from the row.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFixedSize(312, 48);
    connect(this, SIGNAL(customContextMenuRequested(const QPoint&)), this, SLOT(ShowContextMenu(const QPoint&)));
    connect(ui_.btnLive, SIGNAL(clicked()), this, SLOT(onLiveURLClicked()));
    ui_.btnLive->setToolTip(QString::fromUtf8("直播地址"));
    ui_.identifierWgt->setNicknameCursor(Qt::ArrowCursor);
}

CWChatUserListItem::~CWChatUserListItem()
{
    // The row can go while its menu is still handling the choice that led here.
    if (menu_)
        menu_.release()->deleteLater();
}

// The name is kept only in the identifier widget, as UTF-8, and is converted on each read.
// Everything that asks who this row is goes through here.
QString CWChatUserListItem::nickname() const
{
    return QString::fromUtf8(ui_.identifierWgt->nickname().c_str());
}

void CWChatUserListItem::setNickname(const QString& name)
{
    ui_.identifierWgt->setNickname(name.toUtf8().toStdString());
}

QString CWChatUserListItem::signature() const
{
    return ui_.lblSignature->text();
}

void CWChatUserListItem::setSignature(const QString& text)
{
    ui_.lblSignature->setText(text);
}

void CWChatUserListItem::setUserInfo(const Data::UserBasicInfo& user)
{
    const std::string& live = chatuser::liveUrl(user);
    // Status 0 means offline, and an offline player gets no live button even with an address on
    // record. The stored address is cleared along with it, so onLiveURLClicked() has nothing to
    // open.
    if (!live.empty() && user.status != 0) {
        liveUrl_ = live;
        ui_.btnLive->show();
    } else {
        liveUrl_.clear();
        ui_.btnLive->hide();
    }
    const bool online = user.status != 0;
    // Status 4 or 5 counts as in game and gives the yellow light; any other value except 0, say 1,
    // gives green, and 0 gives grey.
    const bool inGame = user.status == 4 || user.status == 5;
    // Bound to a name so that the pointer taken from it with c_str() below stays valid until
    // setIdentity() has finished.
    const std::string& iconId = chatuser::iconId(user);
    UserIdentifierInfo info;
    info.setNickname(user.name.c_str())
        .setIconId(iconId.c_str())
        .setMedalLevel(chatuser::medalLevel(user))
        .setZuIdentifier(chatuser::zuIdentifier(user))
        .setPraiseCount(chatuser::praiseCount(user))
        .setFlag1(inGame);
    setStatus(online, inGame);
    // An offline player is shown with the default icon, whatever icon id the record holds.
    setIdentity(!online, info);
}

// Sets the light, the status text and the name's colour together so that they can't disagree.
// Offline is tested first, so inGame has no effect without online.
void CWChatUserListItem::setStatus(bool online, bool inGame)
{
    const char* nicknameStyle = "font: 14px \"Microsoft Yahei\";\ncolor: #b9916b;";
    if (!online) {
        setIndicatorColor(GREY);
        ui_.lblSignature->setText(tr("Offline"));
        nicknameStyle = "font: 14px \"Microsoft Yahei\";\ncolor: #818693;";
    } else if (!inGame) {
        setIndicatorColor(GREEN);
        ui_.lblSignature->setText(tr("Online"));
    } else {
        setIndicatorColor(YELLOW);
        ui_.lblSignature->setText(tr("InGame"));
    }
    ui_.identifierWgt->setNicknameStyleSheet(QString::fromUtf8(nicknameStyle));
}

void CWChatUserListItem::setIdentity(bool useDefaultIcon, const UserIdentifierInfo& info)
{
    // The icon id may be a null pointer, from which a std::string must not be built, so an empty
    // text stands in for it.
    setAvatar(useDefaultIcon, info.iconId ? info.iconId : "");
    ui_.identifierWgt->setIdentifierInfo(info, true, false, false);
    ui_.zu->clearIcons();
    ui_.zu->updateIcons(info.zuIdentifier, info.flag0);
    ui_.zu->show();
}

// The default icon is asked for by an empty id, so a row whose player has no icon id takes the
// same path as an offline one.
void CWChatUserListItem::setAvatar(bool useDefaultIcon, const std::string& iconId)
{
    avatarPath_ = QString::fromStdString(getAccountIconPath(useDefaultIcon ? std::string() : iconId));
    ui_.lblAvatar->setPixmap(QPixmap(avatarPath_));
}

// An unknown colour is stored but leaves the old picture in place. The stored value matters beyond
// the picture, because ShowContextMenu() compares it with GREY.
void CWChatUserListItem::setIndicatorColor(int color)
{
    indicatorColor_ = color;
    if (const char* style = indicatorStyle(color))
        ui_.lblStatusIndicator->setStyleSheet(style);
}

// Compares by nickname, so the answer means something only once the name is set. Without the
// service it is false, and the row is treated as another player's.
bool CWChatUserListItem::isSelf() const
{
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    return info && info->isSelf(nickname().toUtf8().toStdString());
}

void CWChatUserListItem::ShowContextMenu(const QPoint&)
{
    if (isSelf() || interactionLocked)
        return;
    if (!menu_) {
        // Built on the first request and reused afterwards. It has no parent widget; menu_ owns
        // it, which is why the destructor has to deal with it.
        menu_.reset(new QMenu());
        menu_->setFixedSize(116, 125);
        chatmenu::dress(menu_.get());
        menu_->addAction(tr("invite to game"));
        menu_->addSeparator();
        menu_->addAction(tr("send message"));
        menu_->addSeparator();
        menu_->addAction(tr("user detail"));
        menu_->addSeparator();
        // Only a first filler: updateFriendAction() replaces this entry before the menu is ever
        // shown.
        friendAction_ = menu_->addAction(tr("add friend"));
        connect(menu_.get(), SIGNAL(triggered(QAction*)), this, SLOT(contextMesuSlot(QAction*)));
    }
    // Done on each opening, because the player may have become a friend or stopped being one since
    // the last time.
    updateFriendAction();
    // Separators count as actions too: 0 is the invite, 1 a separator, 2 the message entry. An
    // entry inserted before these shifts the numbers used below.
    const QList<QAction*> actions = menu_->actions();
    // Inviting and messaging need the player to be online; the detail and friend entries stay
    // usable for an offline one.
    const bool enabled = indicatorColor_ != GREY;
    actions[0]->setEnabled(enabled);
    actions[2]->setEnabled(enabled);
    menu_->popup(chatmenu::position(QCursor::pos(), menu_.get()));
}

// Deletes the friend entry and appends a new one with the right text. It keeps its place only
// because it is the last entry in the menu. Without the chat service nobody counts as a friend, so
// the entry offers to add.
void CWChatUserListItem::updateFriendAction()
{
    if (!menu_)
        return;
    if (friendAction_) {
        menu_->removeAction(friendAction_);
        delete friendAction_;
    }
    const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat);
    const bool buddy = chat && chat->isBuddyName(nickname().toUtf8().toStdString());
    friendAction_ = menu_->addAction(buddy ? tr("remove friend") : tr("add friend"));
}

void CWChatUserListItem::contextMesuSlot(QAction* action)
{
    if (!action)
        return;
    // Entries are told apart by their translated text, so the strings here must match those used
    // to build the menu, and no two entries may translate to the same text.
    const QString text = action->text();
    // Copied now, since the name is needed later, when the row may already be gone.
    const QString name = nickname();
    if (text == tr("remove friend")) {
        // Asked once the menu has finished with the choice: the friend list may be rebuilt while
        // the question waits, and the menu that goes with this row must not be inside its own
        // handler then.
        QMetaObject::invokeMethod(
            this,
            [this, name] {
                // The row is the context object of the queued call, so Qt drops the call if the
                // row is destroyed before it runs.
                CWDialogGeneral dialog(hostMainWindow(),
                                       SingletonT<UITranslation>::getInstance()->deleteFriendConfirmText.arg(name), 0, 0);
                // exec() runs its own event loop, in which a rebuild of the list can delete this
                // row. The guard is set up beforehand and turns null in that case.
                const QPointer<CWChatUserListItem> alive(this);
                // A result of 1 is the yes. The guard is tested before the emit because emitting
                // from a deleted row would touch freed memory.
                if (dialog.exec() == 1 && alive)
                    emit deleteFriend(name);
            },
            Qt::QueuedConnection);
    } else if (text == tr("send message")) {
        emit selectFriendToChat(name);
    } else if (text == tr("invite to game")) {
        emit inviteFriendToGame(name);
    } else if (text == tr("add friend")) {
        emit addFriend(name);
    } else if (text == tr("user detail")) {
        onShowUserData();
    }
}

void CWChatUserListItem::onShowUserData()
{
    UISignals::instance()->showUserInfo(nickname().toUtf8().toStdString());
    // After the page is requested the friend list is told to minimize; without a host only the
    // page request happens.
    if (LobbyHost* host = LobbyHost::installed())
        host->chatWindowSlots().minimizeFriendListBtnClicked();
}

void CWChatUserListItem::onLiveURLClicked()
{
    if (liveUrl_.empty())
        return;
    // Tolerant parsing repairs small slips such as stray spaces, but it doesn't add a scheme. An
    // address written without one has an empty scheme and is dropped below.
    const QUrl url(QString::fromUtf8(liveUrl_.c_str()), QUrl::TolerantMode);
    // The address comes from another player: only a web page may open.
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https") {
        // Logs at most 16 characters of the scheme and nothing else of the address, which bounds
        // how much of another player's text reaches the log.
        LOG4CXX_WARN(log4cxx::Logger::getLogger("CWChatUserListItem"),
                     "live address dropped: scheme \"" << scheme.left(16).toStdString() << "\" is not http or https");
        return;
    }
    openUrl(url);
}

void CWChatUserListItem::mousePressEvent(QMouseEvent* event)
{
    // The base class ignores the press, so it also travels on to the parent widget besides raising
    // the signals below.
    QWidget::mousePressEvent(event);
    // buttons() is the set of all buttons held, so this is true only when the right one is down
    // alone. Right pressed while left is held counts as mouseDown, and so does the middle button.
    if (event->buttons() == Qt::RightButton)
        emit rightClicked();
    else
        emit mouseDown();
}

void CWChatUserListItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    // Sends the same signal as the menu's message entry and is held back for the player's own row
    // or while interaction is locked, just like the menu. Qt delivers the second press of a double
    // click here and not to mousePressEvent(), so mouseDown comes once per double click.
    if (!isSelf() && !interactionLocked)
        emit selectFriendToChat(nickname());
}
