/*
 * Builds a button from up to two image layers and an animated sprite strip, as a style describes
 * them. setup copies the style and makes the child widgets; from then on each child is handled
 * together with its record in style_, which holds the wanted visibility, offsets and images. Mouse
 * and enabled-state events swap the images, start or stop the strip and animate the mScale and
 * mAlpha properties. setScale and setAlpha bring a value to the children, so setup has to come
 * first for them to have an effect there.
 */
#include "UI/Toolkit/CWButtonExtension.h"

#include "Sound/SoundManager.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/CWWidgetExtension.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>

CWButtonExtension::CWButtonExtension(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

CWButtonExtension::~CWButtonExtension()
{
    // The layers go first: a leave sent while they are deleted can reach animateHover, which may
    // create or restart an animation. Deleting the animations afterwards catches those too.
    clearLayers();
    delete scaleAnimation_;
    scaleAnimation_ = nullptr;
    delete alphaAnimation_;
    alphaAnimation_ = nullptr;
}

void CWButtonExtension::clearLayers()
{
    // Deleting a layer under the pointer sends this button a leave, which restyles the layers it
    // still holds: let go of them all before any is deleted.
    auto* first = firstLayer_;
    auto* second = secondLayer_;
    auto* sprite = sprite_;
    firstLayer_ = nullptr;
    secondLayer_ = nullptr;
    sprite_ = nullptr;
    delete first;
    delete second;
    delete sprite;
}

// Fills the empty image paths of the record itself with the normal image, so later image changes
// need no fallback. The record must be the button's own copy in style_, and the base size must be
// set already.
CWWidgetExtension* CWButtonExtension::makeLayer(ButtonLayerStyle* record)
{
    if (record->hoverImage.empty())
        record->hoverImage = record->normalImage;
    if (record->pressedImage.empty())
        record->pressedImage = record->normalImage;
    if (record->disabledImage.empty())
        record->disabledImage = record->normalImage;
    auto* layer = new CWWidgetExtension(this);
    layer->setUnscaledSize(baseWidth_, baseHeight_);
    layer->setVisible(record->visible);
    layer->setBorderImage(record->normalImage);
    layer->setBackgroundColor(record->backgroundColor);
    return layer;
}

void CWButtonExtension::setup(const ButtonExtensionStyle& style)
{
    // A second setup starts over: the new style alone decides the layers.
    ButtonExtensionStyle incoming(style);
    clearLayers();
    delete style_.firstLayer;
    delete style_.secondLayer;
    delete style_.sprite;
    // Cleared so that copyFrom does not meet pointers to the records just deleted.
    style_.firstLayer = nullptr;
    style_.secondLayer = nullptr;
    style_.sprite = nullptr;
    style_.copyFrom(incoming);

    // A base width of -1 takes both dimensions from the widget's present size, so the button must
    // have its unscaled size before setup.
    if (style_.baseWidth == -1) {
        baseWidth_ = width();
        baseHeight_ = height();
    } else {
        baseWidth_ = style_.baseWidth;
        baseHeight_ = style_.baseHeight;
    }

    // Qt stacks later children on top, so this order puts the strip above the first layer and
    // below the second.
    if (style_.firstLayer)
        firstLayer_ = makeLayer(style_.firstLayer);
    if (ButtonSpriteStyle* record = style_.sprite) {
        sprite_ = new CWAnimatedSpriteSheet(this);
        sprite_->setVisible(record->visible);
        sprite_->loadSheet(record->sheetPath);
        sprite_->setFrameSize(record->frameWidth, record->frameHeight);
        // Frame numbers start at 0: 8 frames give the range 0 to 7.
        sprite_->setFrameRange(0, record->frameCount - 1);
        sprite_->setFrameInterval(record->frameInterval);
        sprite_->setSlowInterval(record->pause);
        // With 1 the strip runs while the pointer is over the button, with 2 it runs except then,
        // and with 3 it runs from here on and hovering leaves it alone. The intervals are set
        // before, because start works with the interval of that moment.
        if (record->hoverBehaviour == 2 || record->hoverBehaviour == 3)
            sprite_->start();
        sprite_->resize(baseWidth_, baseHeight_);
        sprite_->setRotation(record->rotation);
    }
    if (style_.secondLayer)
        secondLayer_ = makeLayer(style_.secondLayer);
    // The strip steps between the layers: they keep their drawings from the first paint.
    if (sprite_) {
        for (CWWidgetExtension* layer : {firstLayer_, secondLayer_}) {
            if (layer)
                layer->setKeepsPictureAtOnce(true);
        }
    }

    // A value of -1 means the style sets none. Both are applied last because they act on the
    // children made above.
    if (style_.normalAlpha != -1.0)
        setAlpha(style_.normalAlpha);
    if (style_.normalScale != -1.0)
        setScale(style_.normalScale);
}

void CWButtonExtension::setScale(double s)
{
    // Keeps the division for growth below from dividing by zero.
    const double reference = style_.normalScale == 0.0 ? 1.0 : style_.normalScale;
    scale_ = s;

    const QSize current = size();
    const QPoint position = pos();
    const QSize wanted(qRound(baseWidth_ * s), qRound(baseHeight_ * s));
    // Even steps keep the centre on a whole pixel.
    const QPoint half(qRound((wanted.width() - current.width()) / 2.0),
                      qRound((wanted.height() - current.height()) / 2.0));
    // Growing by twice the half step can pass the wanted size by a pixel. From 100 x 40 at scale
    // 1.05 the wanted size is 105 x 42, the half step is 3 and 1, and the result is 106 x 42,
    // moved 3 left and 1 up.
    const QSize adjusted(current.width() + 2 * half.x(), current.height() + 2 * half.y());
    const QPoint baseHalf(qRound((wanted.width() - baseWidth_) / 2.0), qRound((wanted.height() - baseHeight_) / 2.0));

    if (style_.keepCentre) {
        move(position - half);
        resize(adjusted);
    }

    for (auto [layer, record] : {std::make_pair(firstLayer_, style_.firstLayer),
                                 std::make_pair(secondLayer_, style_.secondLayer)}) {
        if (!layer || !record)
            continue;
        // The two flags are equal exactly when the layer disagrees with its record: wanted but
        // hidden, or shown but not wanted.
        if (record->visible == layer->isHidden() && isEnabled())
            layer->setVisible(record->visible);
        if (!record->visible)
            continue;
        // Offsets grow with the distance from the normal scale. With a normal scale of 1.0, s of
        // 1.2 and offsetX of 10, growth is 0.2 and the layer moves 2 pixels left; at the normal
        // scale the shift is 0.
        const double growth = s / reference - 1.0;
        const QPoint shift(qRound(record->offsetX * growth), qRound(record->offsetY * growth));
        if (record->scaled) {
            // With keepCentre the button itself has moved and grown, so the layer starts at its
            // corner. Otherwise the button stays put and the layer is moved out by half the
            // growth.
            layer->move(style_.keepCentre ? -shift : -baseHalf - shift);
            layer->setScale(s);
            layer->resize(adjusted);
        } else if (style_.keepCentre) {
            // An unscaled layer keeps its size, so it is pushed in by half the growth to stay in
            // the middle: base width 100 at scale 1.1 gives 5 pixels.
            layer->move(baseHalf - shift);
        }
    }

    if (sprite_ && style_.sprite) {
        const ButtonSpriteStyle* record = style_.sprite;
        if (record->visible == sprite_->isHidden() && isEnabled())
            sprite_->setVisible(record->visible);
        if (record->visible) {
            if (record->fillsButton) {
                sprite_->move(style_.keepCentre ? QPoint(0, 0) : -baseHalf);
                sprite_->resize(adjusted);
            } else if (style_.keepCentre) {
                sprite_->move(baseHalf);
            }
        }
    }
}

void CWButtonExtension::setAlpha(double a)
{
    alpha_ = a;
    // Layers take the value only if they are visible and their record opts in; alpha_ remembers it
    // either way.
    if (firstLayer_ && style_.firstLayer && style_.firstLayer->visible && style_.firstLayer->alphaFollows)
        firstLayer_->setAlpha(a);
    if (secondLayer_ && style_.secondLayer && style_.secondLayer->visible && style_.secondLayer->alphaFollows)
        secondLayer_->setAlpha(a);
    if (sprite_ && style_.sprite && style_.sprite->visible && style_.sprite->alphaFollows)
        sprite_->setAlpha(a);
}

void CWButtonExtension::animateScaleTo(double value)
{
    if (!scaleAnimation_)
        scaleAnimation_ = new QPropertyAnimation(this, "mScale");
    // An interrupted animation first lands on its end.
    if (scaleAnimation_->state() == QAbstractAnimation::Running)
        setScale(scaleAnimation_->endValue().toFloat());
    scaleAnimation_->stop();
    scaleAnimation_->setEasingCurve(style_.scaleCurve);
    // No start value is set, so the run begins at the property's current value, which is the old
    // target if an animation was interrupted.
    scaleAnimation_->setEndValue(value);
    scaleAnimation_->setDuration(style_.scaleDuration);
    scaleAnimation_->start(QAbstractAnimation::KeepWhenStopped);
}

void CWButtonExtension::animateAlphaTo(double value)
{
    if (!alphaAnimation_)
        alphaAnimation_ = new QPropertyAnimation(this, "mAlpha");
    if (alphaAnimation_->state() == QAbstractAnimation::Running)
        setAlpha(alphaAnimation_->endValue().toFloat());
    alphaAnimation_->stop();
    alphaAnimation_->setEasingCurve(style_.alphaCurve);
    // The fade rises from 0 to full opacity at 40% of the time and then settles on value. With 200
    // ms, a linear curve and a value of 0.6, it reaches 1 at 80 ms and 0.6 at 200 ms.
    if (style_.flashOnFade && value > 0) {
        // Set in place rather than appended, so repeated fades do not pile up key values.
        alphaAnimation_->setKeyValueAt(0.0, 0);
        alphaAnimation_->setKeyValueAt(0.4, 1);
        alphaAnimation_->setKeyValueAt(1.0, value);
    }
    alphaAnimation_->setEndValue(value);
    alphaAnimation_->setDuration(style_.alphaDuration);
    alphaAnimation_->start(QAbstractAnimation::KeepWhenStopped);
}

void CWButtonExtension::animateHover(bool hover)
{
    const double scale = hover ? style_.hoverScale : style_.normalScale;
    const double alpha = hover ? style_.hoverAlpha : style_.normalAlpha;
    // Negative values mean the style leaves that property alone; 0 is a real target.
    if (scale >= 0)
        animateScaleTo(scale);
    if (alpha >= 0)
        animateAlphaTo(alpha);
}

double CWButtonExtension::scaleFor(bool normal) const
{
    return normal ? style_.normalScale : style_.hoverScale;
}

double CWButtonExtension::alphaFor(bool normal) const
{
    return normal ? style_.normalAlpha : style_.hoverAlpha;
}

void CWButtonExtension::setSelected(bool selected)
{
    selected_ = selected;
    refreshImages();
}

bool CWButtonExtension::isSpriteShown() const
{
    // Tests the strip's own hidden flag, so the answer stays true while just an ancestor is
    // hidden.
    return sprite_ && !sprite_->isHidden();
}

void CWButtonExtension::setSpriteRunning(bool running)
{
    if (!hasSprite())
        return;
    // Recorded in the style as well, because setScale, refreshImages and the hover handlers set
    // the strip's visibility from there.
    style_.sprite->visible = running;
    sprite_->setVisible(running);
    if (running)
        sprite_->start();
    else
        sprite_->stop();
}

void CWButtonExtension::setSpriteRotation(int degrees)
{
    if (!hasSprite())
        return;
    style_.sprite->rotation = degrees;
    sprite_->setRotation(degrees);
    sprite_->repaint();
}

// Stores the offset without moving the layer; the next setScale applies it.
void CWButtonExtension::setOverlayOffset(int x, int y)
{
    if (!hasSecondLayer())
        return;
    style_.secondLayer->offsetX = x;
    style_.secondLayer->offsetY = y;
}

bool CWButtonExtension::reactsToMouse() const
{
    return isEnabled() && !(style_.inertWhileSelected && selected_);
}

void CWButtonExtension::playSound(const std::string& key)
{
    if (!key.empty())
        SoundManager::instance()->playSoundByKey(key, 0);
}

void CWButtonExtension::setLayerImages(Look look)
{
    for (auto [layer, record] : {std::make_pair(firstLayer_, style_.firstLayer),
                                 std::make_pair(secondLayer_, style_.secondLayer)}) {
        if (!layer || !record)
            continue;
        switch (look) {
        case Look::Normal: layer->setBorderImage(record->normalImage); break;
        case Look::Hover: layer->setBorderImage(record->hoverImage); break;
        case Look::Pressed: layer->setBorderImage(record->pressedImage); break;
        }
    }
}

void CWButtonExtension::refreshImages()
{
    for (auto [layer, record] : {std::make_pair(firstLayer_, style_.firstLayer),
                                 std::make_pair(secondLayer_, style_.secondLayer)}) {
        if (!layer || !record)
            continue;
        // Selection wins over the disabled state, so a selected button that is disabled keeps its
        // pressed image.
        if (selected_)
            layer->setBorderImage(record->pressedImage);
        else if (!isEnabled())
            layer->setBorderImage(record->disabledImage);
        else
            layer->setBorderImage(record->normalImage);
    }
    // The record keeps the wanted visibility while the button is disabled, so enabling it brings
    // the strip back.
    if (hasSprite())
        sprite_->setVisible(isEnabled() && style_.sprite->visible);
}

void CWButtonExtension::syncSpriteVisibility()
{
    if (hasSprite() && isEnabled() && style_.sprite->visible == sprite_->isHidden())
        sprite_->setVisible(style_.sprite->visible);
}

void CWButtonExtension::enterEvent(QEvent*)
{
    // The handlers return without ignoring the event, so an inert button still keeps mouse presses
    // from its parent.
    if (!reactsToMouse())
        return;
    playSound(hoverSoundKey_);
    setLayerImages(Look::Hover);
    syncSpriteVisibility();
    if (hasSprite() && style_.sprite->visible) {
        if (style_.sprite->hoverBehaviour == 1)
            sprite_->start();
        else if (style_.sprite->hoverBehaviour == 2)
            sprite_->stop();
    }
    animateHover(true);
}

void CWButtonExtension::leaveEvent(QEvent*)
{
    if (!reactsToMouse())
        return;
    setLayerImages(Look::Normal);
    syncSpriteVisibility();
    if (hasSprite() && style_.sprite->visible) {
        if (style_.sprite->hoverBehaviour == 1)
            sprite_->stop();
        else if (style_.sprite->hoverBehaviour == 2)
            sprite_->start();
    }
    animateHover(false);
}

void CWButtonExtension::mousePressEvent(QMouseEvent* event)
{
    if (!reactsToMouse() || event->button() != Qt::LeftButton)
        return;
    playSound(clickSoundKey_);
    setLayerImages(Look::Pressed);
}

void CWButtonExtension::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the button cancels the click.
    if (!reactsToMouse() || event->button() != Qt::LeftButton || !rect().contains(event->pos()))
        return;
    setLayerImages(Look::Normal);
    // A receiver may delete the button; the second signal goes only to a living one.
    QPointer<CWButtonExtension> alive(this);
    emit clickedSignalWithEmitter(this);
    if (alive)
        emit clicked();
}

void CWButtonExtension::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::EnabledChange)
        return;
    refreshImages();
    // leaveEvent does nothing on a disabled button, so one disabled under the pointer would stay
    // at its hover scale and alpha without this.
    animateHover(false);
}
