#pragma once
// Layer 14: the hero-pick ready timer. It darkens the whole window (a 200 ms fade to alpha 178)
// from the end of the hero selection until the game starts. The timer movie is a Flash file,
// which this platform cannot play: the layer keeps the path it would play and leaves the view empty.
#include "Controllers/ViewLayer.h"

#include <QString>
#include <memory>

class QPropertyAnimation;
class FlashView;

// GUI thread.
class ViewHeroPickingReadyTimer : public ViewLayer
{
    Q_OBJECT
    Q_PROPERTY(int mReadyTimerBgAlpha READ readyTimerBgAlpha WRITE setReadyTimerBgAlpha)
public:
    static const char* const kMoviePath;

    explicit ViewHeroPickingReadyTimer(QWidget* parent = nullptr);
    ~ViewHeroPickingReadyTimer() override;

    void closeLayer() override;
    int readyTimerBgAlpha() const { return mReadyTimerBgAlpha; }
    void setReadyTimerBgAlpha(int alpha);
    // The movie the timer shows while open ("" while closed).
    const QString& moviePath() const { return moviePath_; }
    QWidget* readyTimerBg() const { return readyTimerBg_; }
    QPropertyAnimation* alphaAnimation() const { return alphaAnimation_.get(); }

public slots:
    void fadeInReadyTimer();
    void closeUI();

private:
    QWidget* readyTimerBg_ = nullptr;
    FlashView* flash_ = nullptr;
    std::unique_ptr<QPropertyAnimation> alphaAnimation_;
    int mReadyTimerBgAlpha = 0;
    QString moviePath_;
};
