/*
 * Turns a value counted in half stars into five label images and an optional shift of the whole
 * row. The labels sit in an inner widget, so centring moves that one widget and leaves the stars'
 * own places alone.
 */
#include "UI/Chat/CWWidgetHeroProficiencyStar.h"

#include <QLabel>

#include <algorithm>

namespace {

const int kStarSize = 16;
const int kGap = 2;

} // namespace

CWWidgetHeroProficiencyStar::CWWidgetHeroProficiencyStar(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWWidgetHeroProficiencyStar");
    resize(5 * kStarSize + 4 * kGap, 20);
    row_ = new QWidget(this);
    row_->setObjectName("stars");
    row_->setGeometry(0, 0, 5 * kStarSize + 4 * kGap, 20);
    for (int i = 0; i < 5; ++i) {
        stars_[i] = new QLabel(row_);
        stars_[i]->setObjectName(QString("star%1").arg(i + 1));
        stars_[i]->setGeometry(i * (kStarSize + kGap), (20 - kStarSize) / 2, kStarSize, kStarSize);
    }
}

CWWidgetHeroProficiencyStar::~CWWidgetHeroProficiencyStar() = default;

void CWWidgetHeroProficiencyStar::setStars(int value, bool centre)
{
    // Five labels hold at most ten halves.
    value = std::min(std::max(value, 0), 10);
    // For 7, full is 3 and half is true: stars 0 to 2 are full, star 3 is half and star 4 is
    // blank.
    const int full = value / 2;
    const bool half = value % 2 == 1;
    for (int i = 0; i < 5; ++i) {
        if (i < full)
            stars_[i]->setStyleSheet("background-image: url(:/newLauncher/heroPicking/star_full.png)");
        else if (i == full && half)
            stars_[i]->setStyleSheet("background-image: url(:/newLauncher/heroPicking/star_half.png)");
        else
            stars_[i]->setStyleSheet("background-image: url()");
    }
    const int shown = full + (half ? 1 : 0);
    // The last shown star has no gap after it, hence the added kGap. With 4 shown: (88 + 2 - 18 *
    // 4) / 2 = 9.
    if (centre)
        row_->move((row_->width() + kGap - (stars_[0]->width() + kGap) * shown) / 2, 0);
    else
        row_->move(0, 0);
}
