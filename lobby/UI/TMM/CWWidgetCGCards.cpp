/*
 * Implements the three cards a room seat can show: a player, an empty seat and a bot. Each
 * constructor builds its form with setupUi and then connects the buttons, and clicks that concern
 * the seat leave as signals for the owner to act on. The player card also asks the chat state who
 * the local player is and follows buddy notifications, matching them by nickname, to show or hide
 * its add-friend button. Its team side has to be set before the player, because setPlayer picks
 * the nickname colour from it.
 */
#include "UI/TMM/CWWidgetCGCards.h"

#include "Controllers/SlotsChatWindow.h"
#include "Services/LobbyQueries.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChat.h"
#include "Services/UISvcChatState.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UiMsg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// Gives an empty name when there is no chat state, so callers may have nothing to compare with.
std::string cGCardsSelfName()
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    return chat ? chat->getSelfName() : std::string();
}

// The style has no selector, so it applies to the button as a whole in all its states; the parent
// owns the button.
CWSimpleButton* cardButton(QWidget* parent, const char* name, QRect geometry, const char* style)
{
    CWSimpleButton* b = new CWSimpleButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}

// The styles passed in select by "#name", so the name given here must match the one in the style.
// The selector also keeps the background from spreading to the child widgets.
QWidget* cardContainer(QWidget* form, const char* name, QRect geometry, const char* style)
{
    QWidget* w = new QWidget(form);
    w->setObjectName(name);
    w->setGeometry(geometry);
    w->setStyleSheet(style);
    return w;
}

// One arg() call fills all four %1 places, because arg() replaces every occurrence of the lowest
// marker. "icon_x" thus gives icon_x_normal.png, icon_x_hover.png, icon_x_press.png and
// icon_x_disabled.png.
const char* const kFourStates =
    "QPushButton{border-image: url(:/newRes/lobby_ui/buttons/%1_normal.png);}"
    "QPushButton:hover{border-image: url(:/newRes/lobby_ui/buttons/%1_hover.png);}"
    "QPushButton:pressed{border-image: url(:/newRes/lobby_ui/buttons/%1_press.png);}"
    "QPushButton:disabled{border-image: url(:/newRes/lobby_ui/buttons/%1_disabled.png);}";

} // namespace

// ---- forms --------------------------------------------------------------------------------------

void Ui::WidgetCGPlayerCard::setupUi(QWidget* form)
{
    // The form is larger than the card drawn in it: the visible part is the 336 by 87 container,
    // and all child positions are relative to that.
    form->setObjectName("WidgetCGPlayerCard");
    form->resize(685, 228);
    form->setWindowTitle(QCoreApplication::translate("WidgetCGPlayerCard", "Form"));
    playerCardContainer = cardContainer(form, "playerCardContainer", QRect(0, 0, 336, 87),
                                        "#playerCardContainer{background-color: rgba(5, 0, 3, 140);}");
    // Bottom to top: bg, identifier, deleteBtn, label, level, addBtn, masterBtn.
    bg = new CWFlickeringBackground(playerCardContainer);
    bg->setObjectName("bg");
    bg->setGeometry(0, 0, 336, 87);
    identifier = new CWWidgetUserIdentifier(playerCardContainer);
    identifier->setObjectName("identifier");
    identifier->setGeometry(94, 8, 155, 44);
    deleteBtn = cardButton(playerCardContainer, "deleteBtn", QRect(285, 31, 22, 22),
                           "border-image: url(:/newLauncher/buttons/kick.jpg);");
    label = new QClickableLabel2(playerCardContainer);
    label->setObjectName("label");
    label->setGeometry(10, 9, 70, 70);
    label->setScaledContents(true);
    level = new QLabel(playerCardContainer);
    level->setObjectName("level");
    level->setGeometry(9, 59, 31, 21);
    level->setStyleSheet("font: bold 10pt \"Arial\";\ncolor: #a3733b;\nbackground-color: rgba(0, 0, 0, 205);");
    addBtn = cardButton(playerCardContainer, "addBtn", QRect(250, 31, 22, 22),
                        "border-image: url(:/newLauncher/buttons/button_friend.png);");
    masterBtn = new QLabel(playerCardContainer);
    masterBtn->setObjectName("masterBtn");
    // The same rectangle as deleteBtn. The badge is created later and so lies on top, covering the
    // kick button whenever it is shown.
    masterBtn->setGeometry(285, 31, 22, 22);
    masterBtn->setStyleSheet("border-image: url(:/newLauncher/buttons/ower_other.png);");
}

// The empty-seat form; its container has the same 336 by 87 size as the player card's.
void Ui::WidgetCGUnknownCard::setupUi(QWidget* form)
{
    form->setObjectName("WidgetCGUnknownCard");
    form->resize(553, 87);
    form->setWindowTitle(QCoreApplication::translate("WidgetCGUnknownCard", "Form"));
    robotCardContainer = cardContainer(form, "robotCardContainer", QRect(0, 0, 336, 87),
                                       "#robotCardContainer{background-color: rgba(5, 0, 3, 140);}");
    addRobotBtn = new QPushButton(robotCardContainer);
    addRobotBtn->setObjectName("addRobotBtn");
    addRobotBtn->setGeometry(240, 60, 91, 25);
    addRobotBtn->setStyleSheet(QString(kFourStates).arg("btn_tjjqr"));
    label = new QLabel(robotCardContainer);
    label->setObjectName("label");
    label->setGeometry(10, 9, 70, 70);
    label->setStyleSheet("border-image: url(:/newLauncher/gameroom/head.png);");
    joinBtn = cardButton(robotCardContainer, "joinBtn", QRect(285, 31, 22, 22),
                         "border-image: url(:/newLauncher/buttons/add.jpg);");
    label_2 = new QLabel(robotCardContainer);
    label_2->setObjectName("label_2");
    label_2->setGeometry(82, 8, 51, 21);
    label_2->setAlignment(Qt::AlignCenter);
    label_2->setStyleSheet("color: gray; font: 16px \"Microsoft YaHei\";");
    label_2->setText(QCoreApplication::translate("WidgetCGUnknownCard", "N/A"));
}

void Ui::WidgetCGRobotCard::setupUi(QWidget* form)
{
    form->setObjectName("WidgetCGRobotCard");
    form->resize(474, 90);
    form->setWindowTitle(QCoreApplication::translate("WidgetCGRobotCard", "Form"));
    robotCardContainer = cardContainer(
        form, "robotCardContainer", QRect(0, 0, 474, 90),
        "#robotCardContainer{border-image: url(:/newRes/lobby_ui/background_image/dwdl_s.png);}\n"
        "QComboBox{background-color: #01091e; border: 1px solid #223462; border-radius: 5px; color: white;}\n"
        "QComboBox::down-arrow{image: url(:/newRes/lobby_ui/buttons/form_xl_arrow.png);}\n"
        "QComboBox QAbstractItemView{background-color: #101010; color: white; font: 12px;}");
    avatar = new QWidget(robotCardContainer);
    avatar->setObjectName("avatar");
    avatar->setGeometry(10, 6, 75, 75);
    avatar->setStyleSheet("#avatar{border-image: url(:/newRes/lobby_ui/border_image/yxdl_txk.png);}");
    label = new QLabel(avatar);
    label->setObjectName("label");
    label->setGeometry(6, 7, 60, 60);
    deleteBtn = new QPushButton(robotCardContainer);
    deleteBtn->setObjectName("deleteBtn");
    deleteBtn->setGeometry(423, 33, 24, 24);
    deleteBtn->setCursor(Qt::PointingHandCursor);
    deleteBtn->setStyleSheet(QString(kFourStates).arg("icon_x"));
    // Gets no entries here, unlike the difficulty box, so its current index is -1 until someone
    // fills it.
    hero = new QComboBox(robotCardContainer);
    hero->setObjectName("hero");
    hero->setGeometry(87, 31, 178, 28);
    difficulty = new QComboBox(robotCardContainer);
    difficulty->setObjectName("difficulty");
    difficulty->setGeometry(280, 31, 124, 28);
    difficulty->setFrame(false);
    difficulty->clear();
    // The order matters: the position is the number that modeChanged carries, 0 for easy, 1 for
    // normal and 2 for hard.
    difficulty->insertItems(0, QStringList() << QCoreApplication::translate("WidgetCGRobotCard", "easy")
                                             << QCoreApplication::translate("WidgetCGRobotCard", "normal")
                                             << QCoreApplication::translate("WidgetCGRobotCard", "hard"));
    difficulty->setCurrentIndex(0);
}

// ---- player card --------------------------------------------------------------------------------

CWWidgetCGPlayerCard::CWWidgetCGPlayerCard(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::WidgetCGPlayerCard)
{
    m_ui->setupUi(this);
    m_ui->deleteBtn->applyPreset(0, 1);
    m_ui->addBtn->applyPreset(0, 1);
    connect(m_ui->deleteBtn, SIGNAL(clicked()), this, SLOT(kick()));
    connect(m_ui->addBtn, SIGNAL(clicked()), this, SLOT(addFriend()));
    m_ui->level->hide();
    m_ui->masterBtn->hide();
    m_ui->identifier->setNicknameCursor(Qt::ArrowCursor);
    // Scoped to the card: a buddy change after the card is gone reaches nothing.
    approved_ = UiMsg::Buddy_Approved_Notify.connect([this](const std::string& id) { onBuddyApproved(id); });
    // Here the first argument is compared as a nickname, whereas the approval above brings an id
    // that must first be turned into a name.
    removed_ = UiMsg::Buddy_Removed_Notify.connect(
        [this](const std::string& name, const std::string&) { onBuddyRemoved(name); });
}

// Fills the card for one player. The local player gets the running background and no add-friend
// button; anyone else gets a colour by team side, and the button unless already a buddy. Calling
// it again for another player is fine, as both branches set the background, button and colour
// anew.
void CWWidgetCGPlayerCard::setPlayer(const UserIdentifierInfo& info)
{
    // The info holds C strings that may be null, and building a std::string from null is
    // undefined.
    const std::string iconId = info.iconId ? info.iconId : "";
    const std::string nick = info.nickname ? info.nickname : "";
    setAvatar(iconId);
    m_ui->identifier->setIdentifierInfo(info, true, true, false);
    if (nick == cGCardsSelfName()) {
        m_ui->addBtn->hide();
        m_ui->bg->show();
        m_ui->bg->start();
        nicknameStyle_ = "color: #1d0100; font: 16px \"Microsoft YaHei\";";
    } else {
        m_ui->bg->hide();
        m_ui->bg->stop(false);
        nicknameStyle_ = teamSide_ == 0 ? "color: #b9916b; font: 16px \"Microsoft YaHei\";"
                                        : "color: #adb0bd; font: 16px \"Microsoft YaHei\";";
        const boost::shared_ptr<UISvcChat> chat = findUISvc<UISvcChat>(SvcChat);
        // Without a chat service nobody counts as a buddy, so the button is shown.
        m_ui->addBtn->setVisible(!(chat && chat->isBuddyName(nick)));
    }
    m_ui->identifier->setNicknameStyleSheet(nicknameStyle_);
}

// Blanks the player's data only. The owner badge, the background, the team side and the visibility
// of the buttons stay as they are until their own setters or setPlayer change them.
void CWWidgetCGPlayerCard::clearPlayer()
{
    m_ui->identifier->clear();
    m_ui->level->setText(QString());
    m_ui->label->setStyleSheet(QString());
    m_ui->label->setPixmap(QPixmap());
    m_ui->deleteBtn->applyPreset(0, 1);
    m_ui->addBtn->applyPreset(0, 1);
}

// The card is cleared before the signal goes out and the signal carries no name, so the receiver
// must know by itself which player sat here.
void CWWidgetCGPlayerCard::kick()
{
    clearPlayer();
    emit kicked();
}

// Only passes the request on. The button stays visible until onBuddyApproved reports that the
// buddy was accepted.
void CWWidgetCGPlayerCard::addFriend()
{
    if (LobbyHost* host = LobbyHost::installed())
        host->chatWindowSlots().onAddBuddyAsFriend(QString::fromStdString(nickname()));
}

// Sets both the enabled state and the visibility, whereas setKickHidden sets only the visibility.
// After setKickLocked(true), setKickHidden(false) therefore shows a button that cannot be clicked.
void CWWidgetCGPlayerCard::setKickLocked(bool locked)
{
    m_ui->deleteBtn->setEnabled(!locked);
    m_ui->deleteBtn->setVisible(!locked);
}

void CWWidgetCGPlayerCard::setKickHidden(bool hidden)
{
    m_ui->deleteBtn->setVisible(!hidden);
}

// Only stores the side; a nickname already shown keeps its colour until the next setPlayer.
void CWWidgetCGPlayerCard::setTeamSide(bool secondTeam)
{
    teamSide_ = secondTeam ? 1 : 0;
}

// Chooses the badge picture by comparing the card's nickname with the local player's, so the
// player has to be set first. The choice is not repeated when the player changes later.
void CWWidgetCGPlayerCard::setOwnerBadge(bool isOwner)
{
    if (!isOwner) {
        m_ui->masterBtn->hide();
        return;
    }
    const std::string self = cGCardsSelfName();
    // Without the test for an empty name, a blank card would pass for the local player's while
    // there is no chat state.
    m_ui->masterBtn->setStyleSheet(!self.empty() && nickname() == self
                                       ? "border-image: url(:/newLauncher/buttons/ower_mine.png);"
                                       : "border-image: url(:/newLauncher/buttons/ower_other.png);");
    m_ui->masterBtn->show();
}

// An icon file that cannot be loaded gives a null pixmap, which leaves the picture empty rather
// than keeping the previous one.
void CWWidgetCGPlayerCard::setAvatar(const std::string& iconId)
{
    m_ui->label->setPixmap(QPixmap(QString::fromStdString(getAccountIconPath(iconId))));
}

// The identifier widget is the only holder of the name; the card keeps no copy.
std::string CWWidgetCGPlayerCard::nickname() const
{
    return m_ui->identifier->nickname();
}

// The notification goes to every card, so each one translates the id into a name and reacts only
// if it is its own. An empty name is ignored, or it would match a blank card.
void CWWidgetCGPlayerCard::onBuddyApproved(const std::string& accountId)
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    const std::string name = chat ? chat->getNameById(accountId) : std::string();
    if (!name.empty() && name == nickname())
        m_ui->addBtn->hide();
}

// The reverse of onBuddyApproved: the player can be added again, so the button returns.
void CWWidgetCGPlayerCard::onBuddyRemoved(const std::string& name)
{
    if (!name.empty() && name == nickname())
        m_ui->addBtn->show();
}

// ---- empty seat ---------------------------------------------------------------------------------

CWWidgetCGUnknownCard::CWWidgetCGUnknownCard(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::WidgetCGUnknownCard)
{
    m_ui->setupUi(this);
    m_ui->joinBtn->applyPreset(0, 1);
    connect(m_ui->joinBtn, SIGNAL(clicked()), this, SLOT(clickJoinBtn()));
    connect(m_ui->addRobotBtn, SIGNAL(clicked()), this, SLOT(clickRobotBtn()));
    // The add-bot button starts both disabled and hidden, and these are two separate states.
    m_ui->addRobotBtn->setEnabled(false);
    m_ui->addRobotBtn->hide();
}

// Changes only the enabled state; visibility is not touched, so enabling alone does not bring the
// button into view.
void CWWidgetCGUnknownCard::setAddRobotDisabled(bool disabled)
{
    m_ui->addRobotBtn->setEnabled(!disabled);
}

// Unlike the player card, this one recolours its text at once, so it may be called at any time.
void CWWidgetCGUnknownCard::setTeamSide(bool secondTeam)
{
    teamSide_ = secondTeam ? 1 : 0;
    m_ui->label_2->setStyleSheet(secondTeam ? "color: #7d7e89; font: 16px \"Microsoft YaHei\";"
                                            : "color: #82634a; font: 16px \"Microsoft YaHei\";");
}

// The signal carries no seat, so the receiver has to tell the cards apart by connection or sender.
void CWWidgetCGUnknownCard::clickJoinBtn()
{
    emit joinBtnClicked();
}

void CWWidgetCGUnknownCard::clickRobotBtn()
{
    emit robotBtnClicked();
}

// ---- bot seat -----------------------------------------------------------------------------------

CWWidgetCGRobotCard::CWWidgetCGRobotCard(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::WidgetCGRobotCard)
{
    m_ui->setupUi(this);
    // Connected after setupUi, so filling the difficulty box there emits nothing. Adding the first
    // entry to the empty hero box later does, because entry 0 then becomes current and
    // heroChanged(0) follows.
    connect(m_ui->hero, SIGNAL(currentIndexChanged(int)), this, SLOT(changeHero(int)));
    connect(m_ui->difficulty, SIGNAL(currentIndexChanged(int)), this, SLOT(changeMode(int)));
    connect(m_ui->deleteBtn, SIGNAL(clicked()), this, SLOT(kick()));
}

// Runs for changes made by code as well as by the user, and the index is -1 when the box is
// emptied.
void CWWidgetCGRobotCard::changeHero(int index)
{
    emit heroChanged(index);
}

void CWWidgetCGRobotCard::changeMode(int index)
{
    emit modeChanged(index);
}

// The reset comes first, so listeners can get up to two change signals before kicked(). With hero
// 5 and difficulty 2 chosen they see heroChanged(0), modeChanged(0), then kicked(); with both
// already at 0, only kicked().
void CWWidgetCGRobotCard::kick()
{
    resetChoices();
    emit kicked();
}

// A box already at 0 emits nothing, and a hero box without entries stays at -1.
void CWWidgetCGRobotCard::resetChoices()
{
    m_ui->hero->setCurrentIndex(0);
    m_ui->difficulty->setCurrentIndex(0);
}

// The choices stay readable while locked, and only the delete button disappears. Disabling stops
// the user but not code: resetChoices still works on a locked card and still emits its signals.
void CWWidgetCGRobotCard::setLocked(bool locked)
{
    m_ui->hero->setEnabled(!locked);
    m_ui->difficulty->setEnabled(!locked);
    m_ui->deleteBtn->setEnabled(!locked);
    m_ui->deleteBtn->setVisible(!locked);
}
