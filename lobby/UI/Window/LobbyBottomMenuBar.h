#pragma once
// The strip along the bottom of the main pages with three picture buttons (ranking list, hero
// list, membership privileges); it only forwards clicks to the UISignals hub.
#include <QWidget>

class CWSimpleButton;

// GUI thread.
class LobbyBottomMenuBar : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* background = nullptr;
        CWSimpleButton* btnRankList = nullptr;
        CWSimpleButton* btnHero = nullptr;
        CWSimpleButton* btnPrivi = nullptr;
    };

    explicit LobbyBottomMenuBar(QWidget* parent = nullptr);

    const Form& form() const { return ui_; }

private slots:
    void onPrivilegeClick();

private:
    Form ui_;
};
