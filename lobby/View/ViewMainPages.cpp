#include "View/ViewMainPages.h"

ViewMainPages::ViewMainPages(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("ViewMainPages");
}

void ViewMainPages::onLobbyStateChanged(int)
{
}

void ViewMainPages::switchPage(int index)
{
    if (index == currentPage_)
        return;
    currentPage_ = index;
    emit signalMainPagesChanges();
}

void ViewMainPages::clickMainHall()
{
    switchPage(0);
}

void ViewMainPages::showMatchTeamPage()
{
    switchPage(1);
}

void ViewMainPages::showGameRoomPage()
{
    switchPage(2);
}

void ViewMainPages::showHeroSelectPage()
{
    switchPage(4);
}

void ViewMainPages::showStatisticsPage()
{
    switchPage(5);
}

void ViewMainPages::requestTrainingCampPage()
{
}

void ViewMainPages::showGameRoom(int, boost::shared_ptr<void>)
{
    switchPage(2);
}

void ViewMainPages::setPagesVisible(bool visible)
{
    pagesVisible_ = visible;
}

void ViewMainPages::setMaskVisible(bool visible)
{
    maskVisible_ = visible;
}

void ViewMainPages::onRechargeClick()
{
}

void ViewMainPages::onTrainingCampLevelStatusReturn()
{
}
