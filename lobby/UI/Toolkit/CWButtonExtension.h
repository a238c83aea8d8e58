#pragma once
// The lobby's layered button: two style-sheet image layers and a sprite strip between them,
// swapped per look, scaled and faded through its mScale and mAlpha properties, with hover and
// click sounds. GUI thread.
#include "UI/Toolkit/ButtonExtensionStyle.h"

#include <QWidget>
#include <string>

class CWAnimatedSpriteSheet;
class CWWidgetExtension;
class QPropertyAnimation;

class CWButtonExtension : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double mScale READ getScale WRITE setScale)
    Q_PROPERTY(double mAlpha READ getAlpha WRITE setAlpha)

public:
    explicit CWButtonExtension(QWidget* parent = nullptr);
    ~CWButtonExtension() override;

    // Copies the style and builds the layers; a second call replaces the first one's layers.
    void setup(const ButtonExtensionStyle& style);

    double getScale() const { return scale_; }
    void setScale(double scale);
    double getAlpha() const { return alpha_; }
    void setAlpha(double alpha);
    void animateScaleTo(double value);
    void animateAlphaTo(double value);
    // The hover (false) or rest (true) look's scale and opacity animations, without images or sounds.
    void animateHover(bool hover);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // The rest value when `normal` is true, the hover one otherwise.
    double scaleFor(bool normal) const;
    double alphaFor(bool normal) const;

    void setSpriteRunning(bool running);
    void setSpriteRotation(int degrees);
    void setOverlayOffset(int x, int y);

    void setHoverSoundKey(const std::string& key) { hoverSoundKey_ = key; }
    void setClickSoundKey(const std::string& key) { clickSoundKey_ = key; }

    const ButtonExtensionStyle& style() const { return style_; }
    ButtonLayerStyle* firstLayerStyle() const { return style_.firstLayer; }
    ButtonLayerStyle* secondLayerStyle() const { return style_.secondLayer; }
    ButtonSpriteStyle* spriteStyle() const { return style_.sprite; }
    bool hasFirstLayer() const { return firstLayer_ && style_.firstLayer; }
    bool hasSecondLayer() const { return secondLayer_ && style_.secondLayer; }
    bool hasSprite() const { return sprite_ && style_.sprite; }
    bool isSpriteShown() const;
    CWWidgetExtension* firstLayer() const { return firstLayer_; }
    CWWidgetExtension* secondLayer() const { return secondLayer_; }
    CWAnimatedSpriteSheet* sprite() const { return sprite_; }
    QPropertyAnimation* scaleAnimation() const { return scaleAnimation_; }
    QPropertyAnimation* alphaAnimation() const { return alphaAnimation_; }
    QSize baseSize() const { return QSize(baseWidth_, baseHeight_); }

signals:
    void clicked();
    void clickedSignalWithEmitter(CWButtonExtension* emitter);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Look { Normal, Hover, Pressed };
    bool reactsToMouse() const;
    void setLayerImages(Look look);
    void refreshImages();
    void syncSpriteVisibility();
    void playSound(const std::string& key);
    CWWidgetExtension* makeLayer(ButtonLayerStyle* record);
    void clearLayers();

    std::string hoverSoundKey_ = "button_over";
    std::string clickSoundKey_ = "button_click";
    CWWidgetExtension* firstLayer_ = nullptr;
    CWWidgetExtension* secondLayer_ = nullptr;
    CWAnimatedSpriteSheet* sprite_ = nullptr;
    QPropertyAnimation* scaleAnimation_ = nullptr;
    QPropertyAnimation* alphaAnimation_ = nullptr;
    ButtonExtensionStyle style_;
    double scale_ = 1.0;
    double alpha_ = 1.0;
    int baseWidth_ = -1;
    int baseHeight_ = -1;
    bool selected_ = false;
};
