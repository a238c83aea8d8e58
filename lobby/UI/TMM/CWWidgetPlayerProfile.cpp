/*
 * Fills one member row from the team-finder snapshot and turns its clicks into actions.
 * setMember() blanks the row, looks up the slot's member, then picks highlight, crown and buttons
 * by comparing three account ids: the member's, the creator's and the player's own. The add button
 * and the player-data clicks look the member up again by the stored slot index, so they act on
 * whoever holds the slot at that moment. Kick only emits the index.
 */
#include "UI/TMM/CWWidgetPlayerProfile.h"

#include "Controllers/UISignals.h"
#include "Controllers/SlotsMatchWindow.h"
#include "Services/LobbyQueries.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/TMM/TeamFinderSnapshot.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/UserIdentifierInfo.h"

#include <QLabel>
#include <QPixmap>

namespace {

// The #container selector keeps the dark fill to the container itself; a sheet without a selector
// would also reach the portrait, badges and buttons inside it.
const char* const kOtherContainer = "#container{background-color: rgba(5, 0, 3, 140);}";

CWSimpleButton* rowButton(QWidget* parent, const char* name, QRect geometry, const char* style)
{
    CWSimpleButton* b = new CWSimpleButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}

} // namespace

CWWidgetPlayerProfile::CWWidgetPlayerProfile(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetPlayerProfile");
    resize(680, 88);
    setStyleSheet("QWidget {\n\tbackground-repeat: no-repeat;\n}");
    ui_.background = new CWFlickeringBackground(this);
    ui_.background->setObjectName("background");
    ui_.background->setGeometry(0, 0, 680, 88);
    // Made after the background and so stacked above it. Its fill lies over the highlight, which
    // is why setMember() clears the fill on the player's own row.
    ui_.container = new QWidget(this);
    ui_.container->setObjectName("container");
    ui_.container->setGeometry(0, 0, 680, 88);
    ui_.container->setStyleSheet(kOtherContainer);
    ui_.portrait = new QClickableLabel2(ui_.container);
    ui_.portrait->setObjectName("portrait");
    ui_.portrait->setGeometry(9, 9, 70, 70);
    ui_.portrait->setScaledContents(true);
    ui_.identifier = new CWWidgetUserIdentifier(ui_.container);
    ui_.identifier->setObjectName("identifier");
    ui_.identifier->setGeometry(100, 8, 181, 44);
    ui_.level = new QLabel(ui_.container);
    ui_.level->setObjectName("level");
    ui_.level->setGeometry(9, 58, 25, 21);
    ui_.host = new QLabel(ui_.container);
    ui_.host->setObjectName("host");
    ui_.host->setGeometry(650, 30, 20, 20);
    ui_.kick = rowButton(ui_.container, "kick", QRect(636, 30, 20, 20), "border-image: url(:/newLauncher/buttons/kick.jpg);");
    ui_.add = rowButton(ui_.container, "add", QRect(608, 30, 20, 20), "border-image:url(:/newLauncher/buttons/friend.png)");
    for (CWSimpleButton* b : {ui_.add, ui_.kick}) {
        b->applyPreset(0, true);
        b->setScales(0.8, 1.0, 0.95, 0.8);
        b->setAlphas(0.5, 1.0, 1.0, 0.2);
        b->show();
    }
    connect(ui_.add, SIGNAL(clicked()), this, SLOT(onAdd()));
    connect(ui_.kick, SIGNAL(clicked()), this, SLOT(onKick()));
    connect(ui_.portrait, SIGNAL(clicked()), this, SLOT(onUserData()));
    // The nickname and the portrait both open the member's player data.
    connect(ui_.identifier, SIGNAL(clicked()), this, SLOT(onUserData()));
}

void CWWidgetPlayerProfile::clear()
{
    ui_.level->hide();
    ui_.portrait->hide();
    ui_.identifier->hide();
    ui_.host->hide();
    ui_.kick->hide();
    ui_.add->hide();
    ui_.container->setStyleSheet(kOtherContainer);
    ui_.background->stop(false);
    ui_.background->hide();
}

void CWWidgetPlayerProfile::setMember(unsigned char index, int layout)
{
    // Blanking first means that both early returns below leave an empty row, not the previous
    // member's. With an unknown layout, layout_ takes the new value while index_ keeps the old
    // one.
    clear();
    layout_ = layout;
    if (layout != 0 && layout != 1)
        return;
    index_ = index;
    // Member and creator are both read from this one snapshot, not from two that might differ.
    const Data::TeamFinderStructure team = tmm::teamFinderSnapshot();
    const boost::shared_ptr<Data::ClientInfo> member = team.getMember(index);
    if (!member)
        return;
    ui_.level->hide();
    const std::string path = getAccountIconPath(member->iconId);
    // An empty path sets an empty pixmap, so a reused row does not keep the last member's picture.
    ui_.portrait->setPixmap(path.empty() ? QPixmap() : QPixmap(QString::fromStdString(path)));
    ui_.portrait->show();

    // Layout 1 has no places of its own: crown and buttons go to the row's origin.
    const QPoint a = layout == 0 ? QPoint(620, 30) : QPoint();
    const QPoint b = layout == 0 ? QPoint(650, 30) : QPoint();
    // Despite the getter's name, this value is compared with account ids below, not with
    // nicknames.
    const std::string creator = team.getCreatorName();
    const std::string self = tmm::selfAccountId();
    // Without the empty check, a player with no account id yet would match a member whose id is
    // empty too.
    const bool isSelf = !self.empty() && self == member->accountId;
    if (isSelf) {
        ui_.container->setStyleSheet("");
        ui_.background->start();
        ui_.background->show();
        nicknameStyle_ = "color: #1d0100;font: 16px \"Microsoft YaHei\";";
    } else {
        ui_.container->setStyleSheet(kOtherContainer);
        ui_.background->stop(false);
        ui_.background->hide();
        nicknameStyle_ = "color: #b9916b;font: 16px \"Microsoft YaHei\";";
    }

    UserIdentifierInfo info;
    info.setNickname(member->nickname.c_str())
        .setMedalLevel(member->medalLevel)
        .setPraiseCount(int(member->praiseCount))
        .setIconId(member->iconId.c_str())
        .setZuIdentifier(member->identifier);
    // Nickname and membership badges shown, the badges below the name.
    ui_.identifier->setIdentifierInfo(info, true, true, false);
    // The name label's own sheet would win over one on the badge.
    ui_.identifier->setNicknameStyleSheet(nicknameStyle_);
    ui_.identifier->show();

    const QString crown = QString(":/newLauncher/buttons/%1");
    // In layout 0, a is x 620 and b is x 650. The player's own row has at most the crown, at b.
    // The creator's row has the crown at b and add at a. Another member's row has add at b and
    // kick at a, or kick alone at b when noFriendOffer is set.
    if (isSelf) {
        ui_.add->hide();
        ui_.kick->hide();
        if (self == creator) {
            ui_.host->setPixmap(QPixmap(crown.arg("ower_mine.png")));
            ui_.host->move(b);
            ui_.host->show();
        } else {
            ui_.host->hide();
        }
    } else if (member->accountId == creator) {
        ui_.kick->hide();
        ui_.host->setPixmap(QPixmap(crown.arg("ower_other.png")));
        ui_.host->move(b);
        ui_.host->show();
        if (member->noFriendOffer) {
            ui_.add->hide();
        } else {
            ui_.add->move(a);
            ui_.add->show();
        }
    } else {
        ui_.host->hide();
        if (member->noFriendOffer) {
            ui_.add->hide();
            ui_.kick->move(b);
        } else {
            ui_.add->move(b);
            ui_.add->show();
            ui_.kick->move(a);
        }
        // Only the creator sees kick. If creator "12" looks at member "30", who takes friend
        // offers, add stands at 650 and kick at 620; viewer "31" sees add alone. The empty check
        // stops two empty ids from counting as a match.
        ui_.kick->setVisible(!self.empty() && self == creator);
    }
}

void CWWidgetPlayerProfile::onKick()
{
    emit kicked(index_);
}

void CWWidgetPlayerProfile::onAdd()
{
    const boost::shared_ptr<Data::ClientInfo> member = tmm::teamFinderSnapshot().getMember(index_);
    // The slot may have been emptied since the row was filled; the click then does nothing.
    if (!member)
        return;
    if (LobbyHost* host = LobbyHost::of(this))
        host->matchWindowSlots().on_TeamMatch_AddButton_Clicked(member->nickname);
}

void CWWidgetPlayerProfile::onUserData()
{
    const boost::shared_ptr<Data::ClientInfo> member = tmm::teamFinderSnapshot().getMember(index_);
    if (member)
        UISignals::instance()->showUserInfo(member->nickname);
}
