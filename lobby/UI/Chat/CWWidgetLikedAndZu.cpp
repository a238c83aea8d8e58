/*
 * Places a praise badge and the membership icons side by side and passes each setter on to the
 * matching child. The praise count also decides where the icons start.
 */
#include "UI/Chat/CWWidgetLikedAndZu.h"

#include "UI/Toolkit/Badges/CWWidgetPraisedIcon.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"

CWWidgetLikedAndZu::CWWidgetLikedAndZu(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetLikedAndZu");
    resize(129, 24);
    setContextMenuPolicy(Qt::NoContextMenu);
    praised_ = new CWWidgetPraisedIcon(this);
    praised_->setObjectName("praised");
    praised_->setGeometry(0, 4, 26, 16);
    praised_->setScaledContents(true);
    praised_->setAlignment(Qt::AlignCenter);
    praised_->setIndent(0);
    praised_->setTextInteractionFlags(Qt::NoTextInteraction);
    zu_ = new CWWidgetZuIdentifier(this);
    zu_->setObjectName("zu");
    zu_->setGeometry(26, 2, 103, 20);
}

void CWWidgetLikedAndZu::setPraiseCount(int count)
{
    praised_->setPraiseCount(count);
    // The level is read after the new count is set. The badge is 26 wide, so the icons start at 26
    // beside it or at 0 without it.
    zu_->move(praised_->level() > 0 ? 26 : 0, 2);
}

void CWWidgetLikedAndZu::setZuIdentifier(const Data::ZuIdentifier* identifier, bool alternative)
{
    zu_->setIdentifier(identifier, alternative);
}
