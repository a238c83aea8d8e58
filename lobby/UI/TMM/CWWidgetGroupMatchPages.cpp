/*
 * Lays the page stack below the top 110 pixels and makes the group page its page 0, which
 * setPage() resets each time index 0 is asked for, even if that page is already showing.
 */
#include "UI/TMM/CWWidgetGroupMatchPages.h"

#include "UI/TMM/CWWidgetGroupMatch.h"

#include <QStackedWidget>

CWWidgetGroupMatchPages::CWWidgetGroupMatchPages(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetGroupMatchPages");
    resize(1280, 795);
    setContextMenuPolicy(Qt::NoContextMenu);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("pages");
    pages_->setGeometry(0, 110, 1280, 690);
    pages_->setContextMenuPolicy(Qt::NoContextMenu);
    p0_ = new QWidget();
    p0_->setObjectName("p0");
    group_ = new CWWidgetGroupMatch(p0_);
    group_->setObjectName("group");
    group_->setGeometry(0, 0, 1280, 690);
    group_->setContextMenuPolicy(Qt::NoContextMenu);
    // The stack becomes the parent of p0_, which was created without one, and so deletes it.
    pages_->addWidget(p0_);
    pages_->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(this);
}

void CWWidgetGroupMatchPages::setPage(int index)
{
    pages_->setCurrentIndex(index);
    if (index == 0)
        group_->reset();
}
