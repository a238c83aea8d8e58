#pragma once
// A push button whose opacity follows the pointer and its enabled state. GUI thread.
#include <QPushButton>

class QGraphicsOpacityEffect;

class CPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CPushButton(QWidget* parent = nullptr);

    // Applied from the next enter, leave or enabled change on.
    void setOpacities(double normal, double hover, double disabled);
    double opacity() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Fully opaque until the owner sets its own values.
    double normal_ = 1.0;
    double hover_ = 1.0;
    double disabled_ = 1.0;
    QGraphicsOpacityEffect* effect_;
};
