/*
 * Switches a seat between its free card and its player card and passes their clicks on with the
 * seat's position. The current page is the only record of whether someone sits here, so nickname()
 * and setIconId() ask it first. Role and side go to both cards, so they still hold after a page
 * switch.
 */
#include "UI/TMM/CWWidgetPlayerCard.h"

#include "UI/TMM/CWWidgetCGCards.h"
#include "UI/Toolkit/UserIdentifierInfo.h"

CWWidgetPlayerCard::CWWidgetPlayerCard(QWidget* parent, int index)
    : QStackedWidget(parent)
    , index_(index)
    , emptyCard_(new CWWidgetCGUnknownCard(this))
    , playerCard_(new CWWidgetCGPlayerCard(this))
{
    // The order fixes the page numbers setState() relies on: free seat 0, player 1.
    addWidget(emptyCard_);
    addWidget(playerCard_);
    connect(emptyCard_, SIGNAL(joinBtnClicked()), this, SLOT(join()));
    connect(emptyCard_, SIGNAL(robotBtnClicked()), this, SLOT(add()));
    connect(playerCard_, SIGNAL(kicked()), this, SLOT(kick()));
}

void CWWidgetPlayerCard::setState(int state, const UserIdentifierInfo& info)
{
    if (state == 1) {
        playerCard_->setPlayer(info);
        setCurrentIndex(1);
    } else {
        setCurrentIndex(0);
    }
}

void CWWidgetPlayerCard::applyRole(bool guest)
{
    emptyCard_->setAddRobotDisabled(guest);
    playerCard_->setKickLocked(guest);
}

void CWWidgetPlayerCard::setSide(bool right)
{
    emptyCard_->setTeamSide(right);
    playerCard_->setTeamSide(right);
}

void CWWidgetPlayerCard::setHost(bool host)
{
    playerCard_->setOwnerBadge(host);
}

void CWWidgetPlayerCard::setKickHidden(bool hidden)
{
    playerCard_->setKickHidden(hidden);
}

void CWWidgetPlayerCard::setIconId(const std::string& iconId)
{
    if (currentIndex() == 1)
        playerCard_->setAvatar(iconId);
}

std::string CWWidgetPlayerCard::nickname() const
{
    return currentIndex() == 1 ? playerCard_->nickname() : std::string();
}

void CWWidgetPlayerCard::join()
{
    emit joinBtnClicked(index_);
}

void CWWidgetPlayerCard::add()
{
}

// Splits the seat index into team and slot: seat 7 gives team 7 / 5 = 1 and slot 7 % 5 = 2.
void CWWidgetPlayerCard::kick()
{
    emit playerKicked(static_cast<unsigned char>(index_ / 5), static_cast<unsigned char>(index_ % 5));
}

void CWWidgetPlayerCard::changeHero(int)
{
}

void CWWidgetPlayerCard::changeMode(int)
{
}
