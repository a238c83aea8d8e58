/*
 * A 998 by 569 widget that its owner shows and hides through setHomePageVisible.
 */
#include "UI/CWHomePage.h"

CWHomePage::CWHomePage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWHomePage");
    resize(998, 569);
}

void CWHomePage::setHomePageVisible(bool visible)
{
    setVisible(visible);
}

void CWHomePage::loadHomePage()
{
}

void CWHomePage::onHomePageLoaded(bool)
{
}
