#pragma once
// The lobby's lightweight animated button: one style-sheet widget that scales about an anchor
// and fades itself per look (normal, hover, pressed, disabled), with hover and click sounds.
// GUI thread.
#include <QWidget>
#include <string>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

class CWSimpleButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double mScale READ getScale WRITE setScale)
    Q_PROPERTY(double mAlpha READ getAlpha WRITE setAlpha)

public:
    enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3, FadedOut = 4 };
    // The point that stays still when the button scales: 0 bottom centre, 2 top centre, other: centre.
    enum Anchor { BottomCentre = 0, Centre = 1, TopCentre = 2 };

    explicit CWSimpleButton(QWidget* parent = nullptr);
    ~CWSimpleButton() override;

    void applyPreset(int preset, int anchor);
    void setScales(double normal, double hover, double pressed, double disabled);
    void setAlphas(double normal, double hover, double pressed, double disabled);
    void setAnimationDuration(int ms) { duration_ = ms; }
    void setState(int state);
    int state() const { return state_; }
    void fadeIn(int ms);
    void fadeOut(int ms);

    // Before the first applyPreset there is no base size, and a scale changes nothing.
    double getScale() const { return scale_; }
    void setScale(double scale);
    double getAlpha() const { return alpha_; }
    void setAlpha(double alpha);

    void setHoverSoundKey(const std::string& key) { hoverSoundKey_ = key; }
    void setClickSoundKey(const std::string& key) { clickSoundKey_ = key; }
    int anchor() const { return anchor_; }
    QSize baseSize() const { return QSize(baseWidth_, baseHeight_); }
    QPropertyAnimation* scaleAnimation() const { return scaleAnimation_; }
    QPropertyAnimation* alphaAnimation() const { return alphaAnimation_; }
    QGraphicsOpacityEffect* opacityEffect() const { return effect_; }

signals:
    void enter();
    void leave();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void animateLook(int look);
    void animate(QPropertyAnimation* animation, double to, int ms);
    void playSound(const std::string& key);

    std::string hoverSoundKey_ = "button_over";
    std::string clickSoundKey_ = "button_click";
    int baseWidth_ = -1;
    int baseHeight_ = -1;
    double scale_ = 1.0;
    double alpha_ = 1.0;
    // Set by applyPreset or setScales/setAlphas before the button is shown.
    double scales_[4] = {1.0, 1.0, 1.0, 1.0};
    double alphas_[4] = {1.0, 1.0, 1.0, 1.0};
    int duration_ = 200;
    int state_ = Normal;
    QGraphicsOpacityEffect* effect_ = nullptr;
    QPropertyAnimation* scaleAnimation_ = nullptr;
    QPropertyAnimation* alphaAnimation_ = nullptr;
    int anchor_ = Centre;
};
