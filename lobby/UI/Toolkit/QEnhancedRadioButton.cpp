/*
 * Cuts a radio button to the shape of an image, lays its text on a child label and sends signals
 * of its own for pointer events. setMaskImage stores the path, and applyMaskImage uses it at once
 * on a visible button or from showEvent on a hidden one. A path still stored means a mask is still
 * to be made.
 */
#include "UI/Toolkit/QEnhancedRadioButton.h"

#include <QBitmap>
#include <QImage>

// textLabel_ is both a member and a child: it is destroyed before the base class deletes its
// children and takes itself off that list, so it is not deleted twice.
QEnhancedRadioButton::QEnhancedRadioButton(QWidget* parent) : QRadioButton(parent), textLabel_(this)
{
    textLabel_.hide();
}

void QEnhancedRadioButton::setMaskImage(QString imagePath, QString labelStyle, QSize labelSize)
{
    if (!imagePath.isEmpty()) {
        // Worked out when the button first shows: pages full of them are built long before.
        maskImagePath_ = imagePath;
        if (isVisible())
            applyMaskImage();
    }
    if (!labelStyle.isEmpty()) {
        textLabel_.setText(text());
        textLabel_.setAlignment(Qt::AlignCenter);
        textLabel_.setStyleSheet(labelStyle);
        textLabel_.resize(labelSize);
        if (!textLabel_.text().isEmpty()) {
            textLabel_.raise();
            textLabel_.show();
            return;
        }
    }
    textLabel_.lower();
    textLabel_.hide();
}

void QEnhancedRadioButton::applyMaskImage()
{
    // Only the opaque pixels of the image react and show.
    const QImage image(maskImagePath_);
    // Emptying the path marks the mask as done, so showing the button again does not load the
    // image again.
    maskImagePath_.clear();
    setMask(QBitmap::fromImage(image.createAlphaMask()));
}

void QEnhancedRadioButton::showEvent(QShowEvent* event)
{
    if (!maskImagePath_.isEmpty())
        applyMaskImage();
    QRadioButton::showEvent(event);
}

void QEnhancedRadioButton::enterEvent(QEvent* event)
{
    QRadioButton::enterEvent(event);
    emit enter();
}

void QEnhancedRadioButton::leaveEvent(QEvent* event)
{
    QRadioButton::leaveEvent(event);
    emit leave();
}

void QEnhancedRadioButton::mousePressEvent(QMouseEvent* event)
{
    QRadioButton::mousePressEvent(event);
    emit press();
}

void QEnhancedRadioButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handles the release first, so any toggled and clicked it causes go out before
    // release does.
    QRadioButton::mouseReleaseEvent(event);
    emit release();
}

void QEnhancedRadioButton::resizeEvent(QResizeEvent* event)
{
    // The casts drop the fraction: a 41 wide label in a 100 wide button lands at x 29.
    if (!textLabel_.text().isEmpty())
        textLabel_.move(static_cast<int>((width() - textLabel_.width()) * 0.5),
                        static_cast<int>((height() - textLabel_.height()) * 0.5));
    QWidget::resizeEvent(event);
}
