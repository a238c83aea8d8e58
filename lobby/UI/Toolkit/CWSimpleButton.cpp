/*
 * A button whose look is a pair of numbers, a scale and an opacity, kept in tables indexed by
 * state. Mouse and enabled-change events pick a state, animateLook sends both animations towards
 * its table entries, and the animations write back through the mScale and mAlpha properties to
 * setScale and setAlpha. Scaling works from a base size that applyPreset records, so call that
 * once the button has its full size and before relying on any scale.
 */
#include "UI/Toolkit/CWSimpleButton.h"

#include "Sound/SoundManager.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOption>

namespace {
// Both arrays are indexed by State, from Normal to Disabled.
struct Preset
{
    double scales[4];
    double alphas[4];
};
// Single-precision fractions widened to double, as the screens have always used them.
const Preset presets[3] = {
    {{0.87f, 1.0, 1.0, 0.87f}, {0.8f, 1.0, 1.0, 0.5}},
    {{0.95f, 1.0, 1.0, 0.95f}, {0.8f, 1.0, 1.0, 1.0}},
    {{1.0, 1.05f, 1.0, 1.0}, {0.8f, 1.0, 1.0, 1.0}},
};
} // namespace

CWSimpleButton::CWSimpleButton(QWidget* parent)
    : QWidget(parent),
      scaleAnimation_(new QPropertyAnimation(this, "mScale")),
      alphaAnimation_(new QPropertyAnimation(this, "mAlpha"))
{
    setCursor(Qt::PointingHandCursor);
}

CWSimpleButton::~CWSimpleButton()
{
    // The animations have no parent, so they are deleted here. They go before the effect because
    // setAlpha, which one of them drives, uses it.
    delete scaleAnimation_;
    scaleAnimation_ = nullptr;
    delete alphaAnimation_;
    alphaAnimation_ = nullptr;
    delete effect_;
    effect_ = nullptr;
}

// Resizes about the anchor. From 200 by 40, a scale of 0.95 wants 190 by 38, so half is (-5, -1):
// Centre moves the button by (5, 1), BottomCentre by (5, 2) and TopCentre by (5, 0). The size
// changes by twice the half, so opposite sides move equally, at the price of a possible pixel off
// the wanted size. That error does not build up, as the wanted size always comes from the base.
void CWSimpleButton::setScale(double s)
{
    if (s == scale_ || baseWidth_ < 0)
        return;
    scale_ = s;
    const QSize current = size();
    const QSize wanted(qRound(baseWidth_ * s), qRound(baseHeight_ * s));
    const QPoint half(qRound((wanted.width() - current.width()) / 2.0),
                      qRound((wanted.height() - current.height()) / 2.0));
    resize(current.width() + 2 * half.x(), current.height() + 2 * half.y());
    switch (anchor_) {
    case BottomCentre: move(x() - half.x(), y() - 2 * half.y()); break;
    case TopCentre: move(x() - half.x(), y()); break;
    default: move(pos() - half); break;
    }
}

void CWSimpleButton::setAlpha(double a)
{
    if (a == alpha_)
        return;
    alpha_ = a;
    // The effect is made on the first change of opacity, so a button that stays at 1.0 does
    // without one. The widget takes ownership of it.
    if (!effect_) {
        effect_ = new QGraphicsOpacityEffect();
        setGraphicsEffect(effect_);
    }
    effect_->setOpacity(a);
}

// The current size becomes the base, so a call on an already shrunken button would make the
// smaller size its full one. A preset outside 0 to 2 records just the base size and the anchor and
// leaves the tables alone.
void CWSimpleButton::applyPreset(int preset, int anchor)
{
    baseWidth_ = width();
    baseHeight_ = height();
    if (preset >= 0 && preset <= 2) {
        std::copy(std::begin(presets[preset].scales), std::end(presets[preset].scales), scales_);
        std::copy(std::begin(presets[preset].alphas), std::end(presets[preset].alphas), alphas_);
        setScale(scales_[Normal]);
        setAlpha(alphas_[Normal]);
        state_ = Normal;
        // Replaces any animation still running, which would otherwise carry on towards its old
        // target.
        animateLook(Normal);
    }
    // Stored last: the immediate placement above still used the previous anchor.
    anchor_ = anchor;
}

void CWSimpleButton::setScales(double normal, double hover, double pressed, double disabled)
{
    scales_[Normal] = normal;
    scales_[Hover] = hover;
    scales_[Pressed] = pressed;
    scales_[Disabled] = disabled;
    // Without a base size this has no effect and just the table is kept. Call applyPreset first,
    // also because presets 0 to 2 overwrite these values.
    setScale(normal);
}

void CWSimpleButton::setAlphas(double normal, double hover, double pressed, double disabled)
{
    alphas_[Normal] = normal;
    alphas_[Hover] = hover;
    alphas_[Pressed] = pressed;
    alphas_[Disabled] = disabled;
    setAlpha(normal);
}

// FadedOut has no table entry: it fades the opacity to 0 and leaves the scale. Other values
// outside the enum are stored without any animation.
void CWSimpleButton::setState(int state)
{
    state_ = state;
    if (state >= Normal && state <= Disabled)
        animateLook(state);
    else if (state == FadedOut)
        animate(alphaAnimation_, 0.0, duration_);
}

void CWSimpleButton::fadeIn(int ms)
{
    animate(alphaAnimation_, alphas_[Normal], ms);
}

void CWSimpleButton::fadeOut(int ms)
{
    animate(alphaAnimation_, 0.0, ms);
}

// No start value is set, so Qt starts from the property's current value. The stop is needed
// because start() does nothing on a running animation.
void CWSimpleButton::animate(QPropertyAnimation* animation, double to, int ms)
{
    // An interrupted animation continues from wherever it stopped.
    animation->stop();
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

void CWSimpleButton::animateLook(int look)
{
    animate(scaleAnimation_, scales_[look], duration_);
    animate(alphaAnimation_, alphas_[look], duration_);
}

void CWSimpleButton::playSound(const std::string& key)
{
    if (!key.empty())
        SoundManager::instance()->playSoundByKey(key, 0);
}

void CWSimpleButton::enterEvent(QEvent*)
{
    if (!isEnabled())
        return;
    playSound(hoverSoundKey_);
    state_ = Hover;
    animateLook(Hover);
    emit enter();
}

void CWSimpleButton::leaveEvent(QEvent*)
{
    if (!isEnabled())
        return;
    state_ = Normal;
    animateLook(Normal);
    emit leave();
}

void CWSimpleButton::mousePressEvent(QMouseEvent*)
{
    if (!isEnabled())
        return;
    playSound(clickSoundKey_);
    state_ = Pressed;
    animateLook(Pressed);
}

void CWSimpleButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    state_ = Hover;
    animateLook(Hover);
    // Any mouse button gives the pressed look, but a click needs the left one released inside the
    // button, so dragging off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked();
}

void CWSimpleButton::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::EnabledChange)
        return;
    // Also runs when a parent is enabled or disabled, as isEnabled() takes the parents into
    // account. The mouse handlers ignore a disabled button, so its look holds until this.
    state_ = isEnabled() ? Normal : Disabled;
    animateLook(state_);
}

void CWSimpleButton::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A direct QWidget subclass does not paint its style-sheet background by itself; this
    // primitive does it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
