/*
 * Stacks five member rows, has each filled or cleared on request, and passes a row's kick on as
 * its own signal.
 */
#include "UI/TMM/CWWidgetTeamPannel.h"

#include "UI/TMM/CWWidgetPlayerProfile.h"

CWWidgetTeamPannel::CWWidgetTeamPannel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetTeamPannel");
    resize(680, 587);
    setContextMenuPolicy(Qt::NoContextMenu);
    widget_ = new QWidget(this);
    widget_->setObjectName("widget");
    widget_->setGeometry(0, 0, 680, 471);
    for (int i = 0; i < 5; ++i) {
        rows_[i] = new CWWidgetPlayerProfile(widget_);
        rows_[i]->setObjectName(QString("player%1").arg(i + 1));
        rows_[i]->setGeometry(0, 96 * i, 680, 88);
        connect(rows_[i], SIGNAL(kicked(int)), this, SLOT(onKick(int)));
    }
}

void CWWidgetTeamPannel::onKick(int index)
{
    emit kicked(index);
}

void CWWidgetTeamPannel::clear()
{
    for (CWWidgetPlayerProfile* row : rows_)
        row->clear();
}

// Uses the base seat and layout stored beforehand, so set those first. Base 3 fills only rows 3
// and 4 and leaves rows 0 to 2 untouched; a negative base fills nothing.
void CWWidgetTeamPannel::fill()
{
    // Five rows: only base seat 0 gives every row a seat of its own.
    for (int i = 0; i < 5 && baseSeat_ + i >= 0 && baseSeat_ + i < 5; ++i)
        rows_[baseSeat_ + i]->setMember(static_cast<unsigned char>(baseSeat_ + i), layout_ == 1 ? 1 : 0);
}
