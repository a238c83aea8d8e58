#pragma once
// An amber panel over which a bright band sweeps from left to right without end.
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QPropertyAnimation;

// GUI thread only.
class CWFlickeringBackground : public QWidget
{
    Q_OBJECT
public:
    explicit CWFlickeringBackground(QWidget* parent = nullptr);
    ~CWFlickeringBackground() override;

    // One sweep's time in ms, used by the next start.
    void setDuration(int ms);
    void start();
    // Stops the band where it is; shows or hides the amber panel.
    void stop(bool showPanel);

    QWidget* container() const { return form_->container; }
    QLabel* band() const { return form_->lblBg; }
    // The sweep's curve: its time places the band. It is stepped by the panel's own frame timer,
    // so between frames Qt holds it paused.
    QPropertyAnimation* animation() const { return animation_.get(); }
    // Whether the band is moving now: started, not stopped, and shown.
    bool isSweeping() const { return frames_.isActive(); }
    // Time between two places of the band, in ms.
    static int frameInterval();
    // The band's places in one sweep: each sweep puts the band at the same ones, in ms of the curve
    // `frameTime(0)` .. `frameTime(frameCount() - 1)`.
    int frameCount() const;
    int frameTime(int frame) const;

protected:
    // A sweep nobody sees rests: a hidden page's band would wake the lobby for nothing.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void resumeFrames();

    struct Form
    {
        QWidget* container;
        QLabel* lblBg;
    };
    int duration_ = 2500;
    std::unique_ptr<Form> form_;
    std::unique_ptr<QPropertyAnimation> animation_;
    bool started_ = false;
    QBasicTimer frames_;
    QElapsedTimer sinceFrame_;
    // The sweep's own clock (ms within a sweep) and the curve's time it last set: a time set from
    // elsewhere restarts the clock from there.
    qint64 clock_ = 0;
    int setTime_ = -1;
};
