#pragma once
// One reward card of the level-up reward window: the reward item, an "owned" tag for a hero the
// player has, and a button that opens the hero's introduction. A left press on the tag is a click
// of the card.
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace Data {
struct LevelRewardItem;
}

// GUI thread.
class CWWidgetLevelUpCard : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* card = nullptr;
        QPushButton* btn = nullptr;
        QLabel* own = nullptr;
    };

    explicit CWWidgetLevelUpCard(QWidget* parent = nullptr);
    ~CWWidgetLevelUpCard() override;

    // The item stays the caller's; it must outlive the card's use of it.
    void setReward(const Data::LevelRewardItem* reward);
    const Data::LevelRewardItem* reward() const { return reward_; }
    // The item id for a hero item, else -1.
    int getRewardHeroId() const;
    // Called by the products reward card when a card is chosen or left; nothing follows from it.
    void noOp(bool) {}
    const Form& form() const { return *ui_; }

    // The player owns the reward's hero; read by the products reward card.
    bool owned = false;

public slots:
    void onBtnHeroData();

signals:
    void clicked(CWWidgetLevelUpCard* card);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Data::LevelRewardItem* reward_ = nullptr;
    std::unique_ptr<Form> ui_;
};
