#pragma once
// A label that shows a companion widget (a hover tip) while the pointer is over it; subclasses
// fill the companion in their enter hook. GUI thread.
#include <QLabel>
#include <QPointer>

class CustomizedLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomizedLabel)

public:
    explicit CustomizedLabel(QWidget* parent = nullptr);

    QWidget* companion() const { return companion_; }
    void setCompanion(QWidget* companion) { companion_ = companion; }

protected:
    // Called before the companion is shown or hidden.
    virtual void onMouseEnter() {}
    virtual void onMouseLeave() {}

    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // Not owned; a shared tip can go before the labels that show it (the main window destroys
    // the experience tip), so the pointer follows its life.
    QPointer<QWidget> companion_;
};
