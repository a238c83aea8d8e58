#pragma once
// A full-window overlay that celebrates a product just received: the screen dims, the product's
// picture pops up at the centre over a shine, grows, and flies small into the upper right corner
// while the screen brightens again (2000 ms). Only artifacts have a picture for it; any other
// product takes no time and shows nothing. The owner starts the animation group, or runs it
// inside its own sequence. GUI thread.
#include <QAbstractAnimation>
#include <QRect>
#include <QWidget>

class FlashView;
class IProduct;
class QParallelAnimationGroup;
class QPropertyAnimation;

class CWAnimatedProductReward : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int mBgAlpha READ bgAlpha WRITE setBgAlpha)
    Q_PROPERTY(QRect mSlideAnchor READ slideAnchor WRITE setSlideAnchor)

public:
    explicit CWAnimatedProductReward(QWidget* parent = nullptr);
    ~CWAnimatedProductReward() override;

    // Prepares the show for the product (null: none); does not start it.
    void showReward(const IProduct* product);
    QParallelAnimationGroup* animationGroup() const { return group_; }

    int bgAlpha() const { return bgAlpha_; }
    void setBgAlpha(int alpha);
    QRect slideAnchor() const { return slideAnchor_; }
    void setSlideAnchor(const QRect& rect);

    QWidget* background() const { return background_; }
    QWidget* icon() const { return icon_; }
    // Made on first use.
    FlashView* shine();
    bool isShineShown() const { return shineShown_; }
    QPropertyAnimation* alphaAnimation() const { return alphaAnimation_; }
    QPropertyAnimation* slideAnimation() const { return slideAnimation_; }

    static const char* const ShineMovie;

public slots:
    void onIconSlideFinished();
    void onAnimStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

private:
    void setDurations(int milliseconds);

    QWidget* background_ = nullptr;
    QWidget* icon_ = nullptr;
    FlashView* shine_ = nullptr;
    QParallelAnimationGroup* group_ = nullptr; // no parent: deleted by the destructor
    QPropertyAnimation* alphaAnimation_ = nullptr;
    QPropertyAnimation* slideAnimation_ = nullptr;
    int bgAlpha_ = 0;
    QRect slideAnchor_;
    bool shineShown_ = false;
};
