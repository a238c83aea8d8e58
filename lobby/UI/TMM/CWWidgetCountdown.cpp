/*
 * Animates two count-down widgets, a narrow strip and a large dialog, that show an estimated and
 * an elapsed time. The strip opens in two stages, its background sliding out before its labels and
 * buttons fade in, and closes in reverse; the finished signal of one stage starts the next. The
 * dialog keeps its open or minimised state in state_ and scales its panel with one of two
 * animations, whose direction tells the finishing slot whether to show the content or hide the
 * dialog. The widgets don't call each other: they emit signals and offer slots for their owner to
 * join.
 */
#include "UI/TMM/CWWidgetCountdown.h"

#include "SingletonT.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/FlashView.h"
#include "UI/Toolkit/UICommonFun.h"
#include "config/OptionsConfig.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

#include <cmath>

namespace {

const char* const kMovie = "/Resource/swf/tmm_1.swf";
const QRect kDialogRect(309, 187, 622, 355);

QLabel* countdownLabel(QWidget* parent, const char* name, QRect geometry, const QString& style,
                       const QString& text = QString())
{
    QLabel* l = new QLabel(text, parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(geometry);
    l->setStyleSheet(style);
    return l;
}

CWAnimatedSpriteSheet* clockSheet(QWidget* parent, QRect geometry, const char* sheet)
{
    CWAnimatedSpriteSheet* c = new CWAnimatedSpriteSheet(parent);
    c->setObjectName("clock");
    c->setGeometry(geometry);
    c->loadSheet(sheet);
    c->setFrameSize(18, 18);
    c->setFrameRange(0, 24);
    return c;
}

void setMinimizedOption(bool minimized)
{
    SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(minimized);
}

} // namespace

// Whole minutes come from the division and the rest from the remainder: 3725 gives 62 and 5, so
// "62:05". Two digits are a minimum width, so 6000 gives "100:00".
QString formatMinutesSeconds(unsigned int seconds)
{
    return QString::asprintf("%02u:%02u", seconds / 60, seconds % 60);
}

// ---- the strip ------------------------------------------------------------------------------------

CWWidgetCountdown::CWWidgetCountdown(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetCountdown");
    resize(215, 50);
    const QString small = "font: 10pt \"微软雅黑\"; color: rgb(%1);";
    ui_.bg = new QWidget(this);
    ui_.bg->setObjectName("bg");
    ui_.bg->setGeometry(0, 0, 0, 50);
    ui_.bg->setStyleSheet("#bg { background-color: rgba(0,0,0,174); }");
    ui_.ws = new QWidget(this);
    ui_.ws->setObjectName("ws");
    ui_.ws->setGeometry(0, 0, 215, 50);
    ui_.timer2 = countdownLabel(ui_.ws, "timer2", QRect(170, 25, 45, 25), small.arg("207,213,218"), "99:99");
    ui_.timer1 = countdownLabel(ui_.ws, "timer1", QRect(64, 25, 45, 25), small.arg("207,213,218"), "99:99");
    ui_.l2 = countdownLabel(ui_.ws, "l2", QRect(106, 25, 70, 25), small.arg("131,147,160"),
                            QString::fromUtf8("实际时间："));
    ui_.l1 = countdownLabel(ui_.ws, "l1", QRect(0, 25, 70, 25), small.arg("131,147,160"),
                            QString::fromUtf8("估计时间："));
    ui_.gamemode = countdownLabel(ui_.ws, "gamemode", QRect(21, 2, 157, 24),
                                  "font: 11pt \"微软雅黑\"; color: rgb(131,147,160);");
    ui_.clock = clockSheet(ui_.ws, QRect(9, 6, 18, 18), ":/newLauncher/animations/clock.png");
    // The two buttons are children of the strip and not of ws, so the opacity effect on ws doesn't
    // reach them; they are faded through their own calls.
    ui_.closeButton = new CWSimpleButton(this);
    ui_.closeButton->setObjectName("closeButton");
    ui_.closeButton->setGeometry(192, 2, 23, 23);
    ui_.closeButton->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    ui_.btnMax = new CWSimpleButton(this);
    ui_.btnMax->setObjectName("btnMax");
    ui_.btnMax->setGeometry(170, 2, 23, 23);
    ui_.btnMax->setStyleSheet("border-image: url(:/newLauncher/tmm/zoom_icon.png);");

    // Neither animation gets a start value, so Qt takes the property's current value whenever a
    // stopped animation starts. A change of direction halfway thus carries on from where the strip
    // stands.
    sizeAnim_ = new QPropertyAnimation(ui_.bg, "size", this);
    connect(sizeAnim_, SIGNAL(finished()), this, SLOT(onSlideFinished()));
    alphaAnim_ = new QPropertyAnimation(this, "mAlpha", this);
    connect(alphaAnim_, SIGNAL(finished()), this, SLOT(onLabelFadeFinished()));
    // mAlpha_ starts at 1.0, so this call passes the equality test in setAlpha and creates the
    // opacity effect with the labels fully transparent.
    setAlpha(0.0);
    ui_.closeButton->hide();
    ui_.btnMax->hide();
    connect(ui_.btnMax, SIGNAL(clicked()), this, SLOT(onBtnMaxClicked()));
}

CWWidgetCountdown::~CWWidgetCountdown() = default;

// Also the write function of the mAlpha property, so alphaAnim_ calls it as it runs. The effect
// belongs to ws, which deletes it.
void CWWidgetCountdown::setAlpha(double alpha)
{
    if (alpha == mAlpha_)
        return;
    mAlpha_ = alpha;
    if (!opacityEffect_) {
        opacityEffect_ = new QGraphicsOpacityEffect(ui_.ws);
        ui_.ws->setGraphicsEffect(opacityEffect_);
    }
    opacityEffect_->setOpacity(alpha);
}

// The test lets through only a show while hidden or a hide while not hidden. A show that arrives
// during the closing stages is dropped, and the strip goes on to hide.
void CWWidgetCountdown::showCountdown(bool show)
{
    // During the fade-out and slide-out the strip still counts as shown.
    if (isHidden() != show)
        return;
    if (show) {
        if (!presetsApplied_) {
            ui_.closeButton->applyPreset(0, CWSimpleButton::Centre);
            ui_.btnMax->applyPreset(0, CWSimpleButton::Centre);
            presetsApplied_ = true;
        }
        ui_.clock->start();
        setAlpha(0.0);
        ui_.closeButton->setAlpha(0.0);
        ui_.btnMax->setAlpha(0.0);
        this->show();
        sizeAnim_->stop();
        sizeAnim_->setEndValue(QSize(215, 50));
        // Two milliseconds for each pixel still to cover: 430 ms from width 0, 230 ms from width
        // 100. OutBack runs a little past 215 before it settles there.
        sizeAnim_->setDuration((215 - ui_.bg->width()) * 2);
        sizeAnim_->setEasingCurve(QEasingCurve::OutBack);
        sizeAnim_->start();
    } else {
        ui_.clock->stop();
        // Disabled at once so that no click lands during the fade; fadeLabels enables them again
        // on the next opening.
        ui_.closeButton->setEnabled(false);
        ui_.btnMax->setEnabled(false);
        fadeLabels(false, 150);
    }
}

// msPerUnit is the time for a full change of 1.0, and the duration shrinks with the distance left:
// fading out from 0.5 at 150 takes 75 ms. If the strip is told to hide while still sliding open,
// alpha is already 0, so the fade ends at once and the slide back begins.
void CWWidgetCountdown::fadeLabels(bool in, int msPerUnit)
{
    const double target = in ? 1.0 : 0.0;
    alphaAnim_->stop();
    alphaAnim_->setEndValue(target);
    alphaAnim_->setDuration(int(std::fabs(target - mAlpha_) * msPerUnit));
    alphaAnim_->setEasingCurve(QEasingCurve::Linear);
    alphaAnim_->start();
    if (!in) {
        ui_.closeButton->fadeOut(msPerUnit);
        ui_.btnMax->fadeOut(msPerUnit);
        return;
    }
    ui_.gamemode->setText(buildQueueStatusText());
    for (CWSimpleButton* b : {ui_.closeButton, ui_.btnMax}) {
        b->show();
        b->setEnabled(true);
        b->fadeIn(msPerUnit);
    }
}

void CWWidgetCountdown::onSlideFinished()
{
    // sizeAnim_ serves both slides, so the width it ended on tells them apart: 0 after closing,
    // 215 after opening.
    if (ui_.bg->width() < 1)
        hide();
    else
        fadeLabels(true, 250);
}

void CWWidgetCountdown::onLabelFadeFinished()
{
    // A finished fade-in ends at 1.0 and needs nothing more. Only after a fade-out does the
    // background slide shut, at one millisecond per pixel, 215 ms from full width.
    if (mAlpha_ >= 0.01)
        return;
    sizeAnim_->stop();
    sizeAnim_->setEndValue(QSize(0, 50));
    sizeAnim_->setDuration(ui_.bg->width());
    sizeAnim_->setEasingCurve(QEasingCurve::Linear);
    sizeAnim_->start();
}

void CWWidgetCountdown::onBtnMaxClicked()
{
    if (!isHidden())
        showCountdown(false);
    emit btnMaxClickedSig();
}

void CWWidgetCountdown::onMinCountdownDialog()
{
    showCountdown(true);
}

void CWWidgetCountdown::setTime(unsigned int estimated, unsigned int elapsed)
{
    ui_.timer1->setText(formatMinutesSeconds(estimated));
    ui_.timer2->setText(formatMinutesSeconds(elapsed));
}

// ---- the dialog -----------------------------------------------------------------------------------

CWWidgetCountdownDialog::CWWidgetCountdownDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetCountdownDialog");
    resize(1280, 730);
    const QString big = "font: 16px \"Microsoft YaHei\"; color: %1;";
    ui_.realBg = new QWidget(this);
    ui_.realBg->setObjectName("realBg");
    ui_.realBg->setGeometry(0, 0, 1280, 730);
    ui_.realBg->setStyleSheet("#realBg { background-color: rgba(0,0,0,150); }");
    ui_.bg = new QWidget(this);
    ui_.bg->setObjectName("bg");
    ui_.bg->setGeometry(kDialogRect);
    ui_.bg->setStyleSheet("#bg { border-image: url(:/newLauncher/tmm/back.png); }");
    // element holds the panel's content at a fixed size. No layout scales it with bg, so it is
    // hidden before each animation and shown again once bg is back at full size.
    ui_.element = new QWidget(ui_.bg);
    ui_.element->setObjectName("element");
    ui_.element->setGeometry(0, 0, 622, 355);
    ui_.flash = new FlashView(ui_.element);
    ui_.flash->setObjectName("flash");
    ui_.flash->setGeometry(146, 47, 330, 192);
    ui_.clock = clockSheet(ui_.element, QRect(160, 200, 18, 18), ":/newLauncher/tmm/clock22.png");
    ui_.gamemode = countdownLabel(ui_.element, "gamemode", QRect(177, 188, 191, 41),
                                  "font: 18px \"Microsoft YaHei\"; color: #b9916b;");
    ui_.l2 = countdownLabel(ui_.element, "l2", QRect(310, 232, 85, 30), big.arg("#82634a"),
                            QString::fromUtf8("| 实际时间："));
    ui_.timer2 = countdownLabel(ui_.element, "timer2", QRect(391, 232, 55, 30), big.arg("#b9916b"));
    ui_.l1 = countdownLabel(ui_.element, "l1", QRect(190, 232, 80, 30), big.arg("#82634a"),
                            QString::fromUtf8("估计时间："));
    ui_.timer1 = countdownLabel(ui_.element, "timer1", QRect(262, 232, 55, 30), big.arg("#b9916b"));
    ui_.btnEndMM = new CWGeneralButton(ui_.element);
    ui_.btnEndMM->setObjectName("btnEndMM");
    ui_.btnEndMM->setGeometry(470, 300, 136, 35);
    ui_.btnMinMM = new CWGeneralButton(ui_.element);
    ui_.btnMinMM->setObjectName("btnMinMM");
    ui_.btnMinMM->setGeometry(327, 300, 136, 35);
    ui_.btnEndMM->setupButton(":/newLauncher/tmm/stop.png", ":/newLauncher/tmm/stop.png", true);
    ui_.btnMinMM->setupButton(":/newLauncher/tmm/zoom.png", ":/newLauncher/tmm/zoom.png", false);
    connect(ui_.btnEndMM, SIGNAL(clicked()), this, SLOT(onEndBtnClicked()));
    connect(ui_.btnMinMM, SIGNAL(clicked()), this, SLOT(onMinBtnClicked()));

    // Forward shrinks the panel to a point near the top, for the minimise button; backward grows
    // it from there, for zoomInDialog.
    zoomAnim_ = new QPropertyAnimation(ui_.bg, "geometry", this);
    zoomAnim_->setStartValue(kDialogRect);
    zoomAnim_->setEndValue(QRect(710, 73, 0, 0));
    zoomAnim_->setDuration(400);
    zoomAnim_->setEasingCurve(QEasingCurve::Linear);
    connect(zoomAnim_, SIGNAL(finished()), this, SLOT(onZoomAnimFinished()));
    // Forward grows the panel from the middle of the 1280 by 730 dialog, for restoreDialog;
    // backward shrinks it to that point, for minimizeDialog.
    showAnim_ = new QPropertyAnimation(ui_.bg, "geometry", this);
    showAnim_->setStartValue(QRect(640, 365, 0, 0));
    showAnim_->setEndValue(kDialogRect);
    showAnim_->setDuration(200);
    showAnim_->setEasingCurve(QEasingCurve::Linear);
    connect(showAnim_, SIGNAL(finished()), this, SLOT(onShowAnimFinished()));
}

void CWWidgetCountdownDialog::unloadFlash()
{
    ui_.flash->loadFlash(QString());
}

// Opens the dialog without touching the saved option, unlike zoomInDialog. bg is collapsed before
// show so that the full panel can't appear ahead of the animation.
void CWWidgetCountdownDialog::restoreDialog()
{
    if (state_ == 0)
        return;
    state_ = 0;
    ui_.bg->resize(0, 0);
    ui_.element->hide();
    show();
    showAnim_->stop();
    showAnim_->setDirection(QAbstractAnimation::Forward);
    showAnim_->start();
}

// Closes the dialog from code: the saved option stays as it is and minBtnClickedSig isn't emitted,
// which sets it apart from onMinBtnClicked.
void CWWidgetCountdownDialog::minimizeDialog()
{
    if (state_ == 1)
        return;
    state_ = 1;
    if (showAnim_->state() == QAbstractAnimation::Running && showAnim_->direction() == QAbstractAnimation::Backward)
        return;
    ui_.clock->stop();
    unloadFlash();
    ui_.element->hide();
    showAnim_->stop();
    showAnim_->setDirection(QAbstractAnimation::Backward);
    showAnim_->start();
}

// Stopping an animation midway emits no finished signal, so a run cut short by a reversal neither
// hides the dialog nor shows its content.
void CWWidgetCountdownDialog::onShowAnimFinished()
{
    if (showAnim_->direction() == QAbstractAnimation::Forward)
        showContent();
    else
        hide();
}

void CWWidgetCountdownDialog::onMinBtnClicked()
{
    setMinimizedOption(true);
    if (state_ == 1)
        return;
    state_ = 1;
    ui_.clock->stop();
    unloadFlash();
    ui_.element->hide();
    zoomAnim_->stop();
    zoomAnim_->setDirection(QAbstractAnimation::Forward);
    zoomAnim_->start();
}

// Counterpart of onMinBtnClicked, playing the same animation backward. Both save the option ahead
// of the state check, so the choice is recorded even if the dialog is already in the wanted state.
void CWWidgetCountdownDialog::zoomInDialog()
{
    setMinimizedOption(false);
    if (state_ == 0)
        return;
    state_ = 0;
    show();
    ui_.bg->resize(0, 0);
    ui_.element->hide();
    zoomAnim_->stop();
    zoomAnim_->setDirection(QAbstractAnimation::Backward);
    zoomAnim_->start();
}

void CWWidgetCountdownDialog::onZoomAnimFinished()
{
    if (zoomAnim_->direction() == QAbstractAnimation::Forward) {
        // The signal waits until the dialog is hidden, so a strip opened in response doesn't
        // overlap the shrinking panel.
        hide();
        emit minBtnClickedSig();
    } else {
        showContent();
    }
}

// The click alone closes nothing: state_ and the animations stay as they are, and closing is left
// to the signal's receiver.
void CWWidgetCountdownDialog::onEndBtnClicked()
{
    emit endBtnClickedSig();
}

void CWWidgetCountdownDialog::showContent()
{
    ui_.element->show();
    ui_.gamemode->setText(buildQueueStatusText());
    if (ui_.flash->flashPath() != kMovie)
        ui_.flash->loadFlash(kMovie);
    ui_.clock->start();
}

void CWWidgetCountdownDialog::setTime(unsigned int estimated, unsigned int elapsed)
{
    ui_.timer1->setText(formatMinutesSeconds(estimated));
    ui_.timer2->setText(formatMinutesSeconds(elapsed));
}
