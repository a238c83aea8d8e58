/*
 * Covers a 1280 x 730 widget with one Flash view that heroes and skins share: whichever setter ran
 * last decides the movie, and no product pointer is kept after the call.
 */
#include "UI/HeroPick/CWHeroBackground.h"

#include "Products/HeroProduct.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/FlashView.h"

CWHeroBackground::CWHeroBackground(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWHeroBackground");
    resize(1280, 730);
    setWindowTitle("CWHeroBackground");
    bg_ = new FlashView(this);
    bg_->setObjectName("bg");
    bg_->setGeometry(0, 0, 1280, 730);
}

CWHeroBackground::~CWHeroBackground() = default;

void CWHeroBackground::setHero(const HeroProduct* hero)
{
    bg_->loadFlash(hero ? QString::fromStdString(hero->getSkinText3()) : QString());
}

void CWHeroBackground::setSkin(const SkinProduct* skin)
{
    bg_->loadFlash(skin ? QString::fromStdString(skin->getText3()) : QString());
}
