#pragma once
// Slides a widget between two rectangles in 100 ms, with the end actions of CWFadeInNOut:
// mode 1 closes the target, 4 hides it, any other does nothing.
#include <QObject>
#include <QRect>

#include <memory>

class QPropertyAnimation;
class QWidget;

// GUI thread only. A child of its target, so it never outlives it.
class CWMoveInNOut : public QObject
{
    Q_OBJECT
public:
    explicit CWMoveInNOut(QWidget* target);
    ~CWMoveInNOut() override;

    // Nothing while a slide of the same mode runs; a slide of another mode takes the new values.
    void start(int mode, QRect from, QRect to);

    bool isRunning() const { return running_; }
    QPropertyAnimation* animation() const { return animation_.get(); }

public slots:
    void moveFinish();

private:
    std::unique_ptr<QPropertyAnimation> animation_;
    int mode_ = 0;
    QWidget* target_;
    bool running_ = false;
};
