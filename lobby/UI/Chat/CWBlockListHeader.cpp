/*
 * Lays out a group header with a title label and a small add button. The button's click is passed
 * on as notifyClickButton, so the owner connects to the header and opens the pop-up itself.
 */
#include "UI/Chat/CWBlockListHeader.h"

#include <QLabel>
#include <QPushButton>

CWBlockListHeader::CWBlockListHeader(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWBlockListHeader");
    resize(333, 31);
    setWindowTitle("CWBlockListHeader");
    QLabel* label = new QLabel(this);
    label->setObjectName("labelHeader");
    label->setGeometry(0, 0, 140, 33);
    label->setStyleSheet(QString::fromUtf8("font: 75 14px \"微软雅黑\";\ncolor: #e7e7e7;"));
    btnAdd_ = new QPushButton(this);
    btnAdd_->setObjectName("btnAdd");
    btnAdd_->setGeometry(280, 9, 13, 13);
    btnAdd_->setStyleSheet("QPushButton {border-image: url(:/newLauncher/chat/add_idel.png);}\n"
                           "QPushButton:hover {border-image: url(:/newLauncher/chat/add_hover.png);}");
    btnAdd_->setToolTip(QString::fromUtf8("添加黑名单"));
    connect(btnAdd_, SIGNAL(clicked()), this, SLOT(onButtonClicked()));
}

void CWBlockListHeader::onButtonClicked()
{
    // CWChat connects this signal to onShowAddBlockPopup when it builds the block group.
    emit notifyClickButton();
}
