#pragma once
// The bar in the lower right corner of the hero-pick page: the pulsing count-down, the confirm
// button and, in the training camp only, the back button that leaves the pick.
#include <QWidget>

class CWGeneralButton;
class CWWidgetCountdownTimer;

// GUI thread.
class CWWidgetHeroSettings : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* widget = nullptr;
        CWWidgetCountdownTimer* ctimer = nullptr;
        CWGeneralButton* accept = nullptr;
        CWGeneralButton* reject = nullptr;
        CWGeneralButton* accept_2 = nullptr;
    };

    explicit CWWidgetHeroSettings(QWidget* parent = nullptr);
    ~CWWidgetHeroSettings() override;

    // Lays the bar out for a pick mode and enables both confirm buttons.
    void setMode(int mode);
    void setConfirmDisabled(bool disabled);
    void setCountDown(int seconds, bool withSound);

    const Form& form() const { return ui_; }
    int mode() const { return mode_; }

signals:
    void confirmBtnClicked();

private slots:
    void accept();
    void reject();

private:
    Form ui_;
    int mode_ = 0;
    bool connected_ = false;
};
