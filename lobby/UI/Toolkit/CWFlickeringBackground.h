#pragma once
// An amber panel over which a bright band sweeps from left to right without end.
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
    QPropertyAnimation* animation() const { return animation_.get(); }

protected:
    // A sweep nobody sees rests: a hidden page's band would wake the lobby sixty times a second.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Form
    {
        QWidget* container;
        QLabel* lblBg;
    };
    int duration_ = 2500;
    std::unique_ptr<Form> form_;
    std::unique_ptr<QPropertyAnimation> animation_;
};
