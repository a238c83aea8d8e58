#pragma once
// Fades a widget in or out through an opacity effect stepped every 30 ms, and optionally closes
// or hides it when a fade-out ends. Mode 0 fades in; any other mode fades out, with the end
// action 1 close, 4 hide, none otherwise.
#include <QObject>
#include <QPointer>

class QGraphicsOpacityEffect;
class QTimer;
class QWidget;

// GUI thread only. A child of its target, so it never outlives it.
class CWFadeInNOut : public QObject
{
    Q_OBJECT
public:
    // Makes the target fully transparent at once.
    explicit CWFadeInNOut(QWidget* target);
    ~CWFadeInNOut() override;

    // Nothing while a fade of the same mode runs.
    void start(int mode);

    bool isRunning() const { return running_; }
    double opacity() const { return opacity_; }
    QTimer* timer() const { return timer_; }

public slots:
    void changeOpacity();

private:
    QTimer* timer_;
    double opacity_ = 0.0;
    // Owned by the target once installed; the pointer clears if the target drops it first.
    QPointer<QGraphicsOpacityEffect> effect_;
    int mode_ = 0;
    QWidget* target_;
    bool running_ = false;
};
