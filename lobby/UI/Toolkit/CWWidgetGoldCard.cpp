/*
 * Gives the animated card its own size and title and, once setGoldImage is called, a gold picture
 * on the face; growth and mouse signals come from CWWidgetAnimatedCard.
 */
#include "UI/Toolkit/CWWidgetGoldCard.h"

#include <QCoreApplication>

CWWidgetGoldCard::CWWidgetGoldCard(QWidget* parent) : CWWidgetAnimatedCard(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWWidgetGoldCard");
    resize(270, 300);
    setWindowTitle(QCoreApplication::translate("CWWidgetGoldCard", "CWWidgetGoldCard"));
}

CWWidgetGoldCard::~CWWidgetGoldCard() = default;

void CWWidgetGoldCard::setGoldImage()
{
    setCardStyleSheet("border-image: url(:/newLauncher/privilege/gold.png);");
}

void CWWidgetGoldCard::onAnimating(const QRect&) {}
