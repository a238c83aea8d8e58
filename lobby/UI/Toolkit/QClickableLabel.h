#pragma once
// A label that reports one click per single or double left click (after the double-click
// interval), and the pointer's enter, leave and moves. GUI thread.
#include <QLabel>

class QTimer;

class QClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QClickableLabel(QWidget* parent = nullptr);

    QTimer* clickTimer() const { return clickTimer_; }
    // Whether the last press on any clickable label was the left button alone.
    static bool leftButtonPressed() { return leftButton(); }

signals:
    void clicked();
    void enter();
    void leave();
    void moved();

public slots:
    void mouseClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Shared by every clickable label, as the screens have relied on.
    static bool& leftButton();

    QTimer* clickTimer_;
};
