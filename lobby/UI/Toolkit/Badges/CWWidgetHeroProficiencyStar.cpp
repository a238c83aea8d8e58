#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"

#include "UI/Toolkit/StyleSheetOnce.h"

#include <algorithm>

namespace {

struct StarStyles
{
    QString full = "background-image: url(:/newLauncher/heroPicking/star_full.png)";
    QString half = "background-image: url(:/newLauncher/heroPicking/star_half.png)";
    QString none = "background-image: url()";
};

const StarStyles& styles()
{
    static const StarStyles shared;
    return shared;
}

} // namespace

CWWidgetHeroProficiencyStar::CWWidgetHeroProficiencyStar(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWWidgetHeroProficiencyStar");
    resize(110, 28);
    setWindowTitle("CWWidgetHeroProficiencyStar");
    row_ = new QWidget(this);
    row_->setObjectName("container");
    row_->setGeometry(2, 0, 88, 20);
    row_->setStyleSheet(QString());
    for (int i = 0; i < 5; ++i) {
        stars_[i] = new QWidget(row_);
        stars_[i]->setObjectName(QString("star%1").arg(i + 1));
        stars_[i]->setGeometry(i * 16, 2, 16, 16);
    }
}

CWWidgetHeroProficiencyStar::~CWWidgetHeroProficiencyStar() = default;

void CWWidgetHeroProficiencyStar::setStars(int value, bool centre)
{
    // Game data is not clamped by the callers; five stars hold at most ten halves.
    value = std::min(std::max(value, 0), 10);
    const int full = value / 2;
    const int half = value % 2;
    for (int i = 0; i < 5; ++i) {
        if (i < full)
            setStyleSheetOnce(stars_[i], styles().full);
        else if (i == full && half)
            setStyleSheetOnce(stars_[i], styles().half);
        else
            setStyleSheetOnce(stars_[i], styles().none);
        // An empty star draws nothing, yet its styled background would be worked out at every
        // repaint of the row (a row's band repaints it many times a second): hidden, it costs none.
        const bool lit = i < full + half;
        if (stars_[i]->isVisibleTo(this) != lit)
            stars_[i]->setVisible(lit);
    }
    alignStars(full + half, centre);
}

void CWWidgetHeroProficiencyStar::alignStars(int count, bool centre)
{
    if (centre)
        row_->move((row_->width() + 2 - (stars_[0]->width() + 2) * count) / 2, 0);
    else
        row_->move(0, 0);
}
