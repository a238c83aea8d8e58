/*
 * Presents one notification at a time as a frameless card and runs its life on two timers.
 * setNotification stores the notification and has it post itself to this object, whose setters
 * fill the labels; then it shows the card and starts a three-second countdown. When that ends,
 * onTimeout starts the fade timer, and changeOpacity dims the card tick by tick until it hides.
 * Entering with the mouse stops the countdown or the fade, and leaving starts the countdown again.
 * The timers, fading_ and opacity_ describe one state and must change together.
 */
#include "UI/Window/CWDialogNotification.h"

#include "Sound/SoundManager.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Window/NotificationCardParts.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {

using namespace notificationcard;

} // namespace

CWDialogNotification::CWDialogNotification(QWidget* parent) : QDialog(parent), ui_(new Form())
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName("DialogNotification");
    setWindowTitle("Form");
    resize(331, 114);
    Form& f = *ui_;
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(0, 0, 331, 114);
    f.container->setAttribute(Qt::WA_StyledBackground, true);
    f.container->setStyleSheet("#container { background-image: url(:/newLauncher/chat/notification_item_bg.png); }");
    f.descLabel = makeLabel(f.container, "descLabel", QRect(78, 32, 210, 31),
                            "font: 12px \"Microsoft YaHei\"; color: #b0b6c4;");
    f.descLabel->setWordWrap(true);
    f.descLabel->setText(QString::fromUtf8("邀请你加入游戏"));
    f.iconLabel = makeLabel(f.container, "iconLabel", QRect(10, 18, 58, 58));
    f.iconLabel->setAlignment(Qt::AlignCenter);
    f.timeLabel = makeLabel(f.container, "timeLabel", QRect(78, 70, 150, 16), "font: 12px; color: #818693;");
    f.timeLabel->setText(QString::fromUtf8("邀请你加入游戏"));
    f.titleLabel = makeLabel(f.container, "titleLabel", QRect(78, 12, 280, 16), "font: 14px; color: #b9916b;");
    f.titleLabel->setWordWrap(true);
    f.titleLabel->setText(QString::fromUtf8("带你到山顶"));
    // A child of the dialog, not of the container, so the container's opacity effect does not
    // reach it; changeOpacity has to hide it separately.
    f.closeBtn = new CWSimpleButton(this);
    f.closeBtn->setObjectName("closeBtn");
    f.closeBtn->setGeometry(302, 6, 24, 24);
    f.closeBtn->setCursor(Qt::PointingHandCursor);
    f.closeBtn->setStyleSheet("border-image: " + styleSheetUrl(kCloseImage) + ";");

    opacityEffect_ = new QGraphicsOpacityEffect(this);
    f.container->setGraphicsEffect(opacityEffect_);
    f.closeBtn->applyPreset(0, CWSimpleButton::Centre);
    connect(f.closeBtn, SIGNAL(clicked()), this, SLOT(reject()));
    fadeTimer_ = new QTimer(this);
    connect(fadeTimer_, SIGNAL(timeout()), this, SLOT(changeOpacity()));
    autoCloseTimer_ = new QTimer(this);
    connect(autoCloseTimer_, SIGNAL(timeout()), this, SLOT(onTimeout()));
}

CWDialogNotification::~CWDialogNotification() = default;

// Keeps the running value beside the effect, because the effect clamps to 0..1 while the fade's
// end test needs the unclamped number.
void CWDialogNotification::applyOpacity(double opacity)
{
    opacity_ = opacity;
    opacityEffect_->setOpacity(opacity);
}

// A null notification posts nothing: the labels keep their former text, yet the card still appears
// with its sound.
void CWDialogNotification::setNotification(const boost::shared_ptr<Data::Notification>& notification)
{
    notification_ = notification;
    if (notification)
        notification->post(this);
    // A notification that arrives while the card fades out brings it back whole.
    fadeTimer_->stop();
    fading_ = false;
    fadeDirection_ = 0;
    applyOpacity(0.99);
    show();
    autoCloseTimer_->start(3000);
    SoundManager::instance()->playSoundByKey("notification");
    ui_->closeBtn->show();
}

void CWDialogNotification::setIcon(const std::string& iconId)
{
    showIcon(ui_->iconLabel, iconId, 58);
}

// One title is a key and is replaced by translated text; other titles are shown as given, read as
// UTF-8.
void CWDialogNotification::setTitle(const std::string& title)
{
    if (title == "notification_system_message")
        ui_->titleLabel->setText(tr("system message"));
    else
        ui_->titleLabel->setText(QString::fromUtf8(title.c_str()));
}

void CWDialogNotification::setDescriptionIndex(int index)
{
    ui_->descLabel->setText(UITranslation::invitationText(index));
}

// Writes the same label as setDescriptionIndex, so the later of the two calls wins.
void CWDialogNotification::setDescription(const std::string& text)
{
    ui_->descLabel->setText(QString::fromUtf8(text.c_str()));
}

void CWDialogNotification::setTime(const std::string& text)
{
    ui_->timeLabel->setText(QString::fromUtf8(text.c_str()));
}

void CWDialogNotification::onTimeout()
{
    // The timer repeats by default, so it is stopped by hand to fire once per countdown.
    autoCloseTimer_->stop();
    // A countdown ending during a fade must not throw the card back to 0.99.
    if (fading_)
        return;
    applyOpacity(0.99);
    fadeDirection_ = 2;
    fading_ = true;
    fadeTimer_->start(120);
}

// Starting from 0.99 in steps of 0.05, the twentieth tick reaches about -0.01 and the next one
// hides the card: 21 ticks of 120 ms, roughly 2.5 seconds.
void CWDialogNotification::changeOpacity()
{
    if (opacity_ <= 0) {
        fadeTimer_->stop();
        fading_ = false;
        hide();
        return;
    }
    if (ui_->closeBtn->isVisible())
        ui_->closeBtn->hide();
    applyOpacity(opacity_ - 0.05);
}

void CWDialogNotification::enterEvent(QEvent* event)
{
    QDialog::enterEvent(event);
    if (ui_->closeBtn->isHidden())
        ui_->closeBtn->show();
    // The countdown already stopped when the fade began, so only the fade is undone here;
    // leaveEvent starts a new countdown.
    if (fading_) {
        fadeTimer_->stop();
        applyOpacity(0.99);
        fading_ = false;
        return;
    }
    if (autoCloseTimer_->isActive())
        autoCloseTimer_->stop();
}

void CWDialogNotification::leaveEvent(QEvent* event)
{
    QDialog::leaveEvent(event);
    autoCloseTimer_->start(3000);
}

void CWDialogNotification::accept()
{
    QDialog::accept();
    emit accepted(notification_);
    SoundManager::instance()->playSoundByKey("notification_close");
}

void CWDialogNotification::reject()
{
    // The base call hides the card and emits QDialog's own signal without arguments; the overload
    // emitted next carries the notification.
    QDialog::reject();
    emit rejected(notification_);
    SoundManager::instance()->playSoundByKey("notification_close");
}
