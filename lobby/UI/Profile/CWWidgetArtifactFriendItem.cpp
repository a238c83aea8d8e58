/*
 * Shows one friend as a fixed 180 by 26 row with a status icon, a name and a selection mark.
 * setFriend turns the numeric status into the two flags of setOnlineState, which picks the icon
 * and the name's colour. The row does not store whether it is selected, so whoever owns the rows
 * has to keep track of that.
 */
#include "UI/Profile/CWWidgetArtifactFriendItem.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Data/UserBasicInfo.h"

#include <QLabel>

namespace {

const char* const kNotSelected = "border-image: url(:newLauncher/userData/artifact/c1.png)";
const char* const kSelected = "border-image: url(:newLauncher/userData/artifact/c2.png)";

} // namespace

CWWidgetArtifactFriendItem::CWWidgetArtifactFriendItem(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("CWWidgetArtifactFriendItem");
    setFixedSize(180, 26);
    Form& f = *ui_;
    f.widget = new QWidget(this);
    f.widget->setObjectName("widget");
    f.widget->setGeometry(0, 0, 180, 26);
    f.widget->setAttribute(Qt::WA_StyledBackground, true);
    // Has Qt repaint the widget when the mouse enters or leaves, for the :hover rule below.
    f.widget->setAttribute(Qt::WA_Hover, true);
    f.widget->setStyleSheet("#widget:hover{background-color: rgba(143, 101, 108, 54);}");
    f.lblStatusIndicator = new QLabel(f.widget);
    f.lblStatusIndicator->setObjectName("lblStatusIndicator");
    f.lblStatusIndicator->setGeometry(5, 8, 11, 11);
    f.lblSignature = labelFormat(new QLabel(f.widget));
    f.lblSignature->setObjectName("lblSignature");
    f.lblSignature->setGeometry(24, 0, 120, 26);
    // By default QLabel guesses the format and would render tags in a name as rich text.
    f.lblSignature->setTextFormat(Qt::PlainText);
    f.lblSelected = new QLabel(f.widget);
    f.lblSelected->setObjectName("lblSelected");
    f.lblSelected->setGeometry(150, 6, 14, 14);
    f.lblSelected->setStyleSheet(kNotSelected);
}

CWWidgetArtifactFriendItem::~CWWidgetArtifactFriendItem() = default;

void CWWidgetArtifactFriendItem::setFriend(const Data::UserBasicInfo& buddy)
{
    // Status 0 is offline, 4 and 5 are online and in game, and any other value is simply online: 4
    // gives (true, true), 1 gives (true, false).
    setOnlineState(buddy.status != 0, buddy.status == 4 || buddy.status == 5);
    // Id and name are kept as the row's own strings, so the getters do not depend on buddy after
    // the call.
    accountId_ = std::to_string(buddy.accountId);
    name_ = buddy.name;
    // Another player's name: shown as plain text, never as markup.
    ui_->lblSignature->setText(QString::fromStdString(name_));
}

void CWWidgetArtifactFriendItem::setOnlineState(bool online, bool inGame)
{
    Form& f = *ui_;
    // Offline wins: inGame has no effect unless online is set.
    if (!online) {
        f.lblStatusIndicator->setStyleSheet("background-image:url(:/newLauncher/chat/offline.png);");
        f.lblSignature->setStyleSheet("font: 14px \"Microsoft Yahei\"; color: #818693;");
        return;
    }
    f.lblStatusIndicator->setStyleSheet(inGame ? "background-image:url(:/newLauncher/chat/ingame.png);"
                                               : "background-image:url(:/newLauncher/chat/online.png);");
    f.lblSignature->setStyleSheet("font: 14px \"Microsoft Yahei\"; color: #b9916b;");
}

void CWWidgetArtifactFriendItem::setSelected(bool selected)
{
    ui_->lblSelected->setStyleSheet(selected ? kSelected : kNotSelected);
}
