#pragma once
// The game-mode menu down the left edge of the main pages: the profile bar and seven mode buttons
// (0 lobby home, 1 single-player queue, 2 premade team, 3 Duskhollow queue, 4 against computer
// players, 5 custom rooms, 6 training camp). Queue buttons join at once; the others ask for a
// page. Closed modes show when they open; the bar slides to a narrow strip and can be locked.
#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QPropertyAnimation;
class CWButtonExtension;
class CWWidgetProfileBar;

// GUI thread.
class CWLobbyMenuBar : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* bg = nullptr;
        CWWidgetProfileBar* userProfile = nullptr;
        QWidget* btns = nullptr;
        CWButtonExtension* bLobby = nullptr;
        CWButtonExtension* bSolo = nullptr;
        CWButtonExtension* bDuskhollow = nullptr;
        CWButtonExtension* bPlayerAI = nullptr;
        CWButtonExtension* bPremade = nullptr;
        CWButtonExtension* bGameRoom = nullptr;
        CWButtonExtension* bTraining = nullptr;
        CWButtonExtension* bArrow = nullptr;
        QLabel* lSolo = nullptr;
        QLabel* lPremade = nullptr;
        QLabel* lDuskhollow = nullptr;
        QWidget* disableMask = nullptr;
    };

    explicit CWLobbyMenuBar(QWidget* parent = nullptr);
    ~CWLobbyMenuBar() override;

    void selectButton(int index);
    void setLocked(bool locked);
    void setExpanded(bool expanded);
    void setArrowVisible(bool visible);
    void setMaskVisible(bool visible);

    bool isLocked() const { return locked_; }
    bool isExpanded() const { return expanded_; }
    int currentIndex() const { return currentIndex_; }
    CWButtonExtension* button(int index) const { return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr; }
    QPropertyAnimation* posAnimation() const { return posAnimation_; }
    const Form& form() const { return *ui_; }

signals:
    void BtnSignalLobby();
    void BtnSignalSolo();
    void BtnSignalDuskhollow();
    void BtnSignalPremade();
    void BtnSignalPlayerAI();
    void BtnSignalTraining();
    void BtnSignalGameRoom();

public slots:
    void onArrowClicked();
    void onBtnClicked(CWButtonExtension* b_);
    void updateBtnsForGameMode();
    void updateBtns();
    void clickSolo();
    void clickPlayWithAI();
    void clickDuskhollow();

private:
    void initButtons();
    void refreshSelection();
    void updateModeButton(int flag, CWButtonExtension* button, QLabel* label, bool disabledWhenOpen);

    std::unique_ptr<Form> ui_;
    bool locked_ = false;
    QPropertyAnimation* posAnimation_ = nullptr;
    int currentIndex_ = 0;
    bool expanded_ = true;
    QList<CWButtonExtension*> buttons_;
};
