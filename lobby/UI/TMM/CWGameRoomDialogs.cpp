#include "UI/TMM/CWGameRoomDialogs.h"

#include <QStackedWidget>

CWGameRoomDialogs::CWGameRoomDialogs(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWGameRoomDialogs");
    pages_ = new QStackedWidget(this);
    pages_->addWidget(new QWidget());
    pages_->addWidget(new QWidget());
    hide();
}

void CWGameRoomDialogs::showDialog(int page)
{
    pages_->setCurrentIndex(page);
    show();
    raise();
}

int CWGameRoomDialogs::currentPage() const
{
    return pages_->currentIndex();
}
