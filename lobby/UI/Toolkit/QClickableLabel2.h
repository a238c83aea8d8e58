#pragma once
// A label that reports a left release inside it as a click. GUI thread.
#include <QLabel>

class QClickableLabel2 : public QLabel
{
    Q_OBJECT

public:
    explicit QClickableLabel2(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
