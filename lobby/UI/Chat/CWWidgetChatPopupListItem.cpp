#include "UI/Chat/CWWidgetChatPopupListItem.h"
#include "UI/Toolkit/UICommonFun.h"

#include "UI/Toolkit/QPushButtonWithSound.h"

#include <QLabel>
#include <QStyle>
#include <QVariant>

CWWidgetChatPopupListItem::CWWidgetChatPopupListItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("ChatListItem");
    resize(151, 32);
    setStyleSheet("#ChatListItem {color: rgb(150,150,150); background: transparent;}\n"
                  "#ChatListItem:hover {background: rgb(56,56,56);}");
    lblText_ = labelFormat(new QLabel(this));
    lblText_->setObjectName("lblText");
    lblText_->setGeometry(0, 0, 151, 31);
    lblText_->setStyleSheet("QLabel {color: rgb(166, 166, 166); font: 16px \"Microsoft YaHei\"; padding-left: 10px;}\n"
                            "QLabel[highlightBtn=\"true\"] {background: #255E00;}");
    const QString dir = ":/newRes/lobby_ui/buttons/";
    close_ = new QPushButtonWithSound(this);
    close_->setObjectName("close_1");
    close_->setGeometry(133, 1, 16, 30);
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(
        QString("QPushButton {background-color: black; border: none; background-position: center; "
                "background-repeat: no-repeat; background-image: url(%1btn_close_small_normal.png);}\n"
                "QPushButton:hover {background-image: url(%1btn_close_small_hover.png);}\n"
                "QPushButton:pressed {background-image: url(%1btn_close_small_press.png);}\n"
                "QPushButton:disabled {background-image: url(%1btn_close_small_disabled.png);}\n"
                "QPushButton[highlightBtn=\"true\"] {background-color: green;}")
            .arg(dir));
    connect(close_, SIGNAL(clicked()), this, SLOT(onCloseIconClicked()));
}

void CWWidgetChatPopupListItem::onCloseIconClicked()
{
    emit closeOnePopupListItem(lblText_->text());
}

void CWWidgetChatPopupListItem::mouseDoubleClickEvent(QMouseEvent*)
{
    emit selectOnePopupListItem(lblText_->text());
}

void CWWidgetChatPopupListItem::enterEvent(QEvent* event)
{
    close_->show();
    QWidget::enterEvent(event);
}

void CWWidgetChatPopupListItem::leaveEvent(QEvent* event)
{
    close_->hide();
    QWidget::leaveEvent(event);
}

void CWWidgetChatPopupListItem::setHighlight(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(lblText_), static_cast<QWidget*>(close_)}) {
        w->setProperty("highlightBtn", on);
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}
