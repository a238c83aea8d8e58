/*
 * Shows a hero's picture on a 94 by 108 card, with a default picture until a hero is set, and
 * reports the mouse entering and leaving through signals.
 */
#include "UI/Profile/CWWidgetArtifactHeroCard.h"

#include "Products/HeroProduct.h"
#include "UI/Toolkit/StyleSheetUrl.h"

CWWidgetArtifactHeroCard::CWWidgetArtifactHeroCard(QWidget* parent) : QWidget(parent), container_(new QWidget(this))
{
    setObjectName("CWWidgetArtifactHeroCard");
    resize(94, 108);
    container_->setObjectName("container");
    container_->setGeometry(0, 0, 94, 108);
    container_->setAttribute(Qt::WA_StyledBackground, true);
    // A card without a hero (a skin target) keeps this picture.
    container_->setStyleSheet("border-image:url(:/newLauncher/userData/artifact/hero_default.png)");
}

CWWidgetArtifactHeroCard::~CWWidgetArtifactHeroCard() = default;

void CWWidgetArtifactHeroCard::setHero(const HeroProduct* hero)
{
    hero_ = hero;
    // A null hero clears the pointer but leaves the current picture. For a real hero, the default
    // picture is handed to the helper as its second argument.
    if (hero)
        container_->setStyleSheet("border-image:"
                                  + gameDataPictureUrl(hero->getSymbol(),
                                      QStringLiteral(":/newLauncher/userData/artifact/hero_default.png")));
}

void CWWidgetArtifactHeroCard::enterEvent(QEvent* event)
{
    // The base class handles the event before listeners hear of it.
    QWidget::enterEvent(event);
    emit enter();
}

void CWWidgetArtifactHeroCard::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit leave();
}
