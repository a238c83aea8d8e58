/*
 * Builds the header and limits how often its button can ask for new recommendations. A click
 * starts the timer, disables the button and emits refreshCompanionList(); the timeout enables the
 * button again. The rest runs for its full time whether or not the refresh has finished, as
 * nothing here waits for a result.
 */
#include "UI/Chat/CWWidgetRecomTreeHeader.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const int kRefreshRestMs = 30000;

} // namespace

CWWidgetRecomTreeHeader::CWWidgetRecomTreeHeader(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWWidgetRecomTreeHeader");
    resize(376, 36);
    setWindowTitle(tr("CWWidgetRecomTreeHeader"));
    QWidget* container = new QWidget(this);
    container->setObjectName("container");
    container->setGeometry(0, 0, 376, 36);
    container->setStyleSheet("#container {background: transparent;}");
    QWidget* background = new QWidget(container);
    background->setObjectName("background");
    background->setGeometry(140, 0, 236, 36);
    background->setStyleSheet("#background {border-image: url(:/newRes/lobby_ui/background_image/refresh__btn_bg.png);}");
    btnRefresh_ = new QPushButton(background);
    btnRefresh_->setObjectName("btnRefresh");
    btnRefresh_->setGeometry(185, 2, 31, 31);
    btnRefresh_->setCursor(Qt::PointingHandCursor);
    btnRefresh_->setStyleSheet(
        "QPushButton {border-image: url(:/newRes/lobby_ui/buttons/refresh__btn_normal.png);}\n"
        "QPushButton:hover {border-image: url(:/newRes/lobby_ui/buttons/refresh__btn_hover.png);}\n"
        "QPushButton:pressed {border-image: url(:/newRes/lobby_ui/buttons/refresh__btn_press.png);}\n"
        "QPushButton:disabled {border-image: url(:/newRes/lobby_ui/buttons/refresh__btn_disabled.png);}");
    btnRefresh_->setToolTip(tr("refresh"));
    labelHeader_ = new QLabel(container);
    labelHeader_->setObjectName("labelHeader");
    labelHeader_->setGeometry(0, 0, 140, 36);
    labelHeader_->setStyleSheet(QString::fromUtf8("font: 75 14px \"微软雅黑\";\ncolor: #e7e7e7;"));

    // The timer is not single-shot and goes on firing after the first click. Later timeouts just
    // enable a button that is already enabled.
    timer_ = new QTimer(this);
    connect(btnRefresh_, SIGNAL(clicked()), this, SLOT(onRefreshBtnClicked()));
    connect(timer_, SIGNAL(timeout()), this, SLOT(onTimeout()));
}

void CWWidgetRecomTreeHeader::onRefreshBtnClicked()
{
    // start() on a running timer restarts it, so each click gets the full 30 seconds.
    timer_->start(kRefreshRestMs);
    // Disabled before the signal goes out, so directly connected listeners already find the button
    // resting.
    btnRefresh_->setEnabled(false);
    emit refreshCompanionList();
}

void CWWidgetRecomTreeHeader::onTimeout()
{
    btnRefresh_->setEnabled(true);
}
