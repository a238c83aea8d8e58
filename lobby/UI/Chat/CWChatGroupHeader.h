#pragma once
// The friends panel's tab bar: friends, net bar and live broadcast, with a hover tip, and a
// recommendation tab that asks for the companion list once.
#include <QWidget>

class QRadioButton;
class CWGroupHeaderTips;

// GUI thread.
class CWChatGroupHeader : public QWidget
{
    Q_OBJECT
public:
    explicit CWChatGroupHeader(QWidget* parent = nullptr);

    // Shows the net-bar tab only for a player in a net bar; otherwise the live tab takes its place.
    void refreshTabs();

    struct Form
    {
        QRadioButton* btnGroup;
        QRadioButton* btnRecommendation;
        QRadioButton* btnBeauty;
        QRadioButton* btnFriend;
        QRadioButton* btnNetBar;
    };
    const Form& form() const { return ui_; }
    CWGroupHeaderTips* tip() const { return tip_; }

signals:
    void getCompanionList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onBtnRecomClicked();

private:
    Form ui_;
    bool recommendationArmed_ = true;
    CWGroupHeaderTips* tip_;
};
