#pragma once
// The matchmaking queue's count-downs: a small strip at the top of the lobby and a large dialog
// over it. Both show the estimated wait and the time waited; the player switches between them, and
// the choice is kept in the lobby options. The widgets only animate and display: the main pages
// show, update, hide and wire them.
#include <QPointer>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class CWAnimatedSpriteSheet;
class CWGeneralButton;
class CWSimpleButton;
class FlashView;

// t seconds as "%02d:%02d" of t / 60 and t % 60; minutes are not capped.
QString formatMinutesSeconds(unsigned int seconds);

// GUI thread.
class CWWidgetCountdown : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double mAlpha READ alpha WRITE setAlpha)
public:
    explicit CWWidgetCountdown(QWidget* parent = nullptr);
    ~CWWidgetCountdown() override;

    void showCountdown(bool show);
    void setTime(unsigned int estimated, unsigned int elapsed);
    void fadeLabels(bool in, int msPerUnit);
    double alpha() const { return mAlpha_; }
    void setAlpha(double alpha);

    struct Form
    {
        QWidget* bg = nullptr;
        QWidget* ws = nullptr;
        QLabel* timer2 = nullptr;
        QLabel* timer1 = nullptr;
        QLabel* l2 = nullptr;
        QLabel* l1 = nullptr;
        QLabel* gamemode = nullptr;
        CWAnimatedSpriteSheet* clock = nullptr;
        CWSimpleButton* closeButton = nullptr;
        CWSimpleButton* btnMax = nullptr;
    };
    const Form& form() const { return ui_; }
    CWSimpleButton* closeButton() const { return ui_.closeButton; }
    QPropertyAnimation* sizeAnimation() const { return sizeAnim_; }
    QPropertyAnimation* alphaAnimation() const { return alphaAnim_; }

signals:
    void btnMaxClickedSig();

public slots:
    void onMinCountdownDialog();
    void onSlideFinished();
    void onLabelFadeFinished();
    void onBtnMaxClicked();

private:
    Form ui_;
    double mAlpha_ = 1.0;
    bool presetsApplied_ = false;
    QGraphicsOpacityEffect* opacityEffect_ = nullptr;
    QPropertyAnimation* sizeAnim_ = nullptr;
    QPropertyAnimation* alphaAnim_ = nullptr;
};

// The large count-down over the whole lobby window.
class CWWidgetCountdownDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCountdownDialog(QWidget* parent = nullptr);

    void restoreDialog();
    void minimizeDialog();
    void setTime(unsigned int estimated, unsigned int elapsed);
    // 0 open, 1 minimised or closed.
    int state() const { return state_; }
    // Set by the main pages once they have wired the dialog's signals.
    bool connected = false;

    struct Form
    {
        QWidget* realBg = nullptr;
        QWidget* bg = nullptr;
        QWidget* element = nullptr;
        FlashView* flash = nullptr;
        CWAnimatedSpriteSheet* clock = nullptr;
        QLabel* gamemode = nullptr;
        QLabel* l2 = nullptr;
        QLabel* timer2 = nullptr;
        QLabel* l1 = nullptr;
        QLabel* timer1 = nullptr;
        CWGeneralButton* btnEndMM = nullptr;
        CWGeneralButton* btnMinMM = nullptr;
    };
    const Form& form() const { return ui_; }
    QPropertyAnimation* zoomAnimation() const { return zoomAnim_; }
    QPropertyAnimation* showAnimation() const { return showAnim_; }

signals:
    void minBtnClickedSig();
    void endBtnClickedSig();

public slots:
    void zoomInDialog();
    void onMinBtnClicked();
    void onEndBtnClicked();
    void onZoomAnimFinished();
    void onShowAnimFinished();

private:
    void showContent();
    void unloadFlash();

    Form ui_;
    QPropertyAnimation* zoomAnim_ = nullptr;
    QPropertyAnimation* showAnim_ = nullptr;
    int state_ = 1;
};
