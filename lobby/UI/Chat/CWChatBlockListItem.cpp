/*
 * Draws one row of the block list, a nickname beside an icon, and offers a right-click menu with a
 * single entry that asks for the block to be lifted. The menu is built on the first right-click
 * and reused afterwards. Choosing the entry only emits requestRemoveBlock with the row's
 * clientId_; the row does not remove itself.
 */
#include "UI/Chat/CWChatBlockListItem.h"

#include "UI/Toolkit/LobbyHost.h"
#include "UI/Chat/ChatMenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>

namespace {

// Both the menu label and the text contextMesuSlot compares with iconText(), which drops "&"
// mnemonics, so adding one here would break the match.
const char* kLiftBlock = "解除黑名单";

} // namespace

CWChatBlockListItem::CWChatBlockListItem(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetChatBlockListItem");
    resize(411, 40);
    setAutoFillBackground(false);
    setWindowTitle(QCoreApplication::translate("WidgetChatBlockListItem", "CWChatBlockListItem"));
    QWidget* widget = new QWidget(this);
    widget->setObjectName("widget");
    widget->setGeometry(0, 0, 411, 40);
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->setStyleSheet("#widget:hover {\n\tbackground: rgba(215, 192, 223, 56);\n}");
    name_ = new QLabel(widget);
    name_->setObjectName("name");
    name_->setTextFormat(Qt::PlainText); // a player's nickname, never markup
    name_->setGeometry(40, 3, 301, 31);
    QFont font;
    font.setFamily("\"Microsoft Yahei\"");
    font.setWeight(50);
    font.setItalic(false);
    name_->setFont(font);
    name_->setStyleSheet("font: 14px \"Microsoft Yahei\";\ncolor: #b9916b;");
    name_->setText(QCoreApplication::translate("WidgetChatBlockListItem", "未知用户"));
    QLabel* icon = new QLabel(widget);
    icon->setObjectName("icon");
    icon->setGeometry(13, 12, 16, 16);
    icon->setText(QString());
    icon->setStyleSheet("background-image: url(:/newLauncher/chat/blacklist_icon.png);\n"
                        "background-repeat: no-repeat;");
    // Without this policy Qt does not emit customContextMenuRequested, and the menu would never
    // open.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, SIGNAL(customContextMenuRequested(const QPoint&)), this, SLOT(showContextMenu(const QPoint&)));
}

CWChatBlockListItem::~CWChatBlockListItem()
{
    // The menu's parent is the main window, if there is one, not this row, so it would outlive the
    // row unless deleted here.
    delete menu_.data();
}

void CWChatBlockListItem::setName(const std::string& name)
{
    name_->setText(QString::fromUtf8(name.c_str()));
}

void CWChatBlockListItem::showContextMenu(const QPoint&)
{
    if (!menu_) {
        const LobbyHost* host = LobbyHost::installed();
        menu_ = new QMenu(host ? host->mainWindow() : nullptr);
        menu_->setFixedSize(161, 40);
        chatmenu::dress(menu_);
        menu_->addAction(QString::fromUtf8(kLiftBlock));
        connect(menu_, SIGNAL(triggered(QAction*)), this, SLOT(contextMesuSlot(QAction*)));
    }
    // popup() returns at once, so the choice arrives later through triggered. It needs global
    // coordinates, hence the cursor position instead of the signal's widget-local point.
    menu_->popup(chatmenu::position(QCursor::pos(), menu_));
}

void CWChatBlockListItem::contextMesuSlot(QAction* action)
{
    if (action && action->iconText() == QString::fromUtf8(kLiftBlock))
        emit requestRemoveBlock(clientId_);
}
