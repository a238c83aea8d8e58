#pragma once
// A push button reporting the pointer's enter, leave, press and release. GUI thread.
#include <QPushButton>

class QPushButtonWithEvent : public QPushButton
{
    Q_OBJECT

public:
    explicit QPushButtonWithEvent(QWidget* parent = nullptr);

signals:
    void enter();
    void leave();
    void press();
    void release();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
