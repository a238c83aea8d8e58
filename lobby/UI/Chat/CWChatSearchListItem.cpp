/*
 * Builds one search result row whose name label is also its data: the add button and the clickable
 * labels read the name from it at the moment of the click. Whoever fills the row therefore only
 * has to set the label through form(). An add request leaves as a signal, and the player's page is
 * opened through UISignals.
 */
#include "UI/Chat/CWChatSearchListItem.h"

#include "Controllers/UISignals.h"
#include "Controllers/SlotsChatWindow.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QClickableLabel.h"

#include <QCoreApplication>

CWChatSearchListItem::CWChatSearchListItem(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetChatSearchListItem");
    resize(345, 30);
    setWindowTitle("Form");
    ui_.labelAvatar = new QClickableLabel(this);
    ui_.labelAvatar->setObjectName("labelAvatar");
    ui_.labelAvatar->setGeometry(20, 5, 20, 20);
    ui_.labelAvatar->setScaledContents(true);
    ui_.labelAvatar->setStyleSheet("border-image: url(:/newRes/lobby_ui/border_image/avatar_border_s.png);");
    ui_.labelAvatar->setText(QString());
    ui_.labelUsername = new QClickableLabel(this);
    ui_.labelUsername->setObjectName("labelUsername");
    ui_.labelUsername->setGeometry(45, 5, 161, 20);
    ui_.labelUsername->setStyleSheet("font: 14px \"Microsoft YaHei\";\ncolor: #c39d7a;");
    ui_.labelUsername->setText(QCoreApplication::translate("WidgetChatSearchListItem", "成龙之龙"));
    ui_.addButton = new CWSimpleButton(this);
    ui_.addButton->setObjectName("addButton");
    ui_.addButton->setGeometry(280, 5, 21, 21);
    ui_.addButton->setStyleSheet("border-image: url(:/newLauncher/buttons/friend.png);");
    ui_.addButton->applyPreset(0, CWSimpleButton::Centre);
    ui_.addButton->setScales(0.87, 1, 1, 0.87);

    connect(ui_.addButton, SIGNAL(clicked()), this, SLOT(sendAddFriendSignal()));
    // The host is looked up only here, so a row built before one is installed never gets this link
    // by itself.
    if (LobbyHost* host = LobbyHost::installed())
        connect(this, SIGNAL(addFriend(QString)), &host->chatWindowSlots(), SLOT(onAddBuddyAsFriend(QString)));
    connect(ui_.labelAvatar, SIGNAL(clicked()), this, SLOT(onShowUserData()));
    connect(ui_.labelUsername, SIGNAL(clicked()), this, SLOT(onShowUserData()));
}

void CWChatSearchListItem::sendAddFriendSignal()
{
    // The parent is asked to take the focus before the signal goes out, so slots run after that
    // request.
    if (QWidget* parent = parentWidget())
        parent->setFocus();
    emit addFriend(ui_.labelUsername->text());
}

void CWChatSearchListItem::onShowUserData()
{
    const QString name = ui_.labelUsername->text();
    // A not-found row is known by its text alone. Whoever writes that text must use this same
    // context and source string, or the row will be taken for a player of that name.
    if (name != QCoreApplication::translate("CWChatSearchListItem", "No such user or the user is offline"))
        UISignals::instance()->showUserInfo(name.toUtf8().toStdString());
}
