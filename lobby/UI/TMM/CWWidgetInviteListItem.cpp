/*
 * Shows a player's portrait and nickname beside one button, whose click goes out as a signal
 * carrying the row itself. The nickname label is the only store of the name, and setNickname()
 * looks up the portrait in the shared chat state. Placeholder mode hides everything but the
 * background.
 */
#include "UI/TMM/CWWidgetInviteListItem.h"

#include "DataPool/LogicState.h"
#include "Services/LobbyQueries.h"
#include "UI/Toolkit/Forms/ChatUserFields.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QLabel>
#include <QPixmap>

CWWidgetInviteListItem::CWWidgetInviteListItem(QWidget* parent)
    : IPlaceHolder(parent)
{
    setObjectName("WidgetInviteListItem");
    resize(314, 68);
    ui_.background = new QWidget(this);
    ui_.background->setObjectName("background");
    ui_.background->setGeometry(0, 0, 314, 63);
    ui_.background->setStyleSheet("#background {\n\tbackground-color: rgba(5, 0, 3, 180);\n}");
    ui_.portrait = new QLabel(this);
    ui_.portrait->setObjectName("portrait");
    ui_.portrait->setGeometry(6, 6, 51, 51);
    ui_.portrait->setScaledContents(true);
    ui_.nickname = new QLabel(this);
    ui_.nickname->setObjectName("nickname");
    ui_.nickname->setGeometry(74, 11, 145, 20);
    ui_.nickname->setStyleSheet("#nickname {\n\tfont: 14px \"Microsoft YaHei\";\n\tcolor: #c69e7d;\n}");
    // Plain text: the nickname comes from another player.
    ui_.nickname->setTextFormat(Qt::PlainText);
    ui_.action = new CWSimpleButton(this);
    ui_.action->setObjectName("action");
    ui_.action->setGeometry(288, 22, 19, 19);
    ui_.action->setCursor(Qt::PointingHandCursor);
    ui_.action->setStyleSheet("border-image: url(:/newLauncher/buttons/friend.png);");
    ui_.action->applyPreset(0, true);
    connect(ui_.action, SIGNAL(clicked()), this, SLOT(onButtonClicked()));
}

void CWWidgetInviteListItem::setPlaceHolder(bool placeHolder)
{
    ui_.action->setVisible(!placeHolder);
    ui_.portrait->setVisible(!placeHolder);
    ui_.nickname->setVisible(!placeHolder);
    IPlaceHolder::setPlaceHolder(placeHolder);
}

// Leave placeholder mode before calling this: on a placeholder only the number is kept, and
// setPlaceHolder(false) later shows the button in the look it had.
void CWWidgetInviteListItem::setAction(int action)
{
    action_ = action;
    if (isPlaceHolder()) {
        ui_.action->hide();
        return;
    }
    ui_.action->setStyleSheet(action == 0 ? "border-image: url(:/newLauncher/buttons/friend.png);"
                                          : "border-image: url(:/newLauncher/buttons/kick.jpg);");
}

void CWWidgetInviteListItem::setNickname(const std::string& nickname)
{
    ui_.nickname->setText(QString::fromStdString(nickname));
    // The width follows the text instead of the 145 pixels set at construction; the height stays.
    ui_.nickname->resize(ui_.nickname->sizeHint().width(), ui_.nickname->height());
    // The local pointer keeps this chat state alive through the lookup, even if chatState_ is
    // replaced meanwhile.
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    if (!chat)
        return;
    std::string id;
    Data::UserBasicInfo user;
    // The name leads to an id and the id to a copy of the user. If either step fails, the new name
    // stands, and the portrait and its path stay as they were.
    if (!chat->findIdByName(nickname, id) || !chat->copyUser(id, user))
        return;
    portraitPath_ = QString::fromStdString(getAccountIconPath(chatuser::iconId(user)));
    ui_.portrait->setPixmap(QPixmap(portraitPath_));
}

std::string CWWidgetInviteListItem::nickname() const
{
    return ui_.nickname->text().toStdString();
}

void CWWidgetInviteListItem::onButtonClicked()
{
    if (!isPlaceHolder())
        emit clicked(this);
}

void CWWidgetInviteListItem::onShowUserData()
{
}
