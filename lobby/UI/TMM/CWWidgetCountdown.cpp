#include "UI/TMM/CWWidgetCountdown.h"

#include "UI/Toolkit/CWSimpleButton.h"

#include <QLabel>

namespace {

QString minutesSeconds(unsigned int seconds)
{
    return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

CWSimpleButton* button(QWidget* parent, const char* name, QRect geometry, const char* picture)
{
    CWSimpleButton* b = new CWSimpleButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QString("border-image: url(%1);").arg(picture));
    b->applyPreset(0, 1);
    return b;
}

} // namespace

QString formatCountdown(unsigned int queueTime, unsigned int elapsed)
{
    return minutesSeconds(elapsed) + " / " + minutesSeconds(queueTime);
}

CWWidgetCountdown::CWWidgetCountdown(QWidget* parent)
    : QWidget(parent)
{
    resize(250, 50);
    QWidget* bg = new QWidget(this);
    bg->setObjectName("bg");
    bg->setGeometry(0, 0, 215, 50);
    bg->setStyleSheet("#bg{background-color: rgba(0,0,0,174);}");
    time_ = new QLabel(this);
    time_->setObjectName("time");
    time_->setGeometry(14, 13, 141, 24);
    time_->setStyleSheet("color: #b0b6c4;\nfont: 14px \"Microsoft YaHei\";");
    maxButton_ = button(this, "maxButton", QRect(160, 2, 23, 23), ":/newLauncher/buttons/setup_btn_max.png");
    closeButton_ = button(this, "closeButton", QRect(190, 2, 23, 23), ":/newLauncher/buttons/setup_btn_quit.png");
    connect(maxButton_, SIGNAL(clicked()), this, SIGNAL(btnMaxClickedSig()));
}

void CWWidgetCountdown::showCountdown(bool show)
{
    setVisible(show);
}

void CWWidgetCountdown::setTime(unsigned int queueTime, unsigned int elapsed)
{
    time_->setText(formatCountdown(queueTime, elapsed));
}

QString CWWidgetCountdown::timeText() const
{
    return time_->text();
}

void CWWidgetCountdown::onMinCountdownDialog()
{
    show();
}

CWWidgetCountdownDialog::CWWidgetCountdownDialog(QWidget* parent)
    : QWidget(parent)
{
    setGeometry(440, 265, 400, 200);
    setStyleSheet("CWWidgetCountdownDialog{background-color: rgba(5, 0, 3, 215);}");
    setAttribute(Qt::WA_StyledBackground);
    time_ = new QLabel(this);
    time_->setObjectName("time");
    time_->setGeometry(0, 60, 400, 40);
    time_->setAlignment(Qt::AlignCenter);
    time_->setStyleSheet("color: #b0b6c4;\nfont: 24px \"Microsoft YaHei\";");
    minButton_ = button(this, "minButton", QRect(340, 10, 23, 23), ":/newLauncher/buttons/setup_btn_mini.png");
    endButton_ = button(this, "endButton", QRect(370, 10, 23, 23), ":/newLauncher/buttons/setup_btn_quit.png");
    connect(minButton_, SIGNAL(clicked()), this, SIGNAL(minBtnClickedSig()));
    connect(minButton_, SIGNAL(clicked()), this, SLOT(hide()));
    connect(endButton_, SIGNAL(clicked()), this, SIGNAL(endBtnClickedSig()));
}

void CWWidgetCountdownDialog::restoreDialog()
{
    show();
    raise();
}

void CWWidgetCountdownDialog::minimizeDialog()
{
    hide();
}

void CWWidgetCountdownDialog::zoomInDialog()
{
    restoreDialog();
}

void CWWidgetCountdownDialog::setTime(unsigned int queueTime, unsigned int elapsed)
{
    time_->setText(formatCountdown(queueTime, elapsed));
}

QString CWWidgetCountdownDialog::timeText() const
{
    return time_->text();
}
