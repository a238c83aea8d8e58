#pragma once
// The level-up reward window: one card per reward choice; the player picks one (a box of
// artifacts needs no pick) and confirms. The choice goes to the server; the owner deletes the
// window after confirmed().
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <memory>
#include <vector>

class QLabel;
class CWGeneralButton;
class CWWidgetLevelUpCard;

namespace Data {
struct LevelRewards;
}

// GUI thread.
class CWWidgetUpgradeReward : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* back = nullptr;
        QLabel* title = nullptr;
        QWidget* cards = nullptr;
        CWGeneralButton* ok = nullptr;
    };

    explicit CWWidgetUpgradeReward(QWidget* parent = nullptr);
    ~CWWidgetUpgradeReward() override;

    // Keeps the record, clears the choice and rebuilds the cards.
    void setRewards(boost::shared_ptr<Data::LevelRewards> rewards);
    int32_t selectedId() const { return selectedId_; }
    const std::vector<CWWidgetLevelUpCard*>& cards() const { return cards_; }
    const Form& form() const { return *ui_; }

signals:
    void confirmed();

private slots:
    void onClickCard(CWWidgetLevelUpCard* card);
    void onOk();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isArtifactBox() const;
    void layOut();

    int32_t selectedId_ = -1;
    boost::shared_ptr<Data::LevelRewards> rewards_;
    std::vector<CWWidgetLevelUpCard*> cards_;
    std::unique_ptr<Form> ui_;
};
