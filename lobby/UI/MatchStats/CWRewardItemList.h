#pragma once
// The extra rewards of a match on the battle reward page: one row per reward (icon, name,
// "+amount"), opening one after another inside the page's sequence.
#include <QWidget>

#include <vector>

class Artifact;
class QClickableLabel;
class QLabel;
class QPropertyAnimation;
class QSequentialAnimationGroup;

// kind 2 net-bar points, 3 a store product by id; other kinds show only the amount.
struct RewardEntry
{
    int kind = 0;
    int productId = 0;
    int amount = 0;
};

// GUI thread.
class CWRewardItem : public QWidget
{
    Q_OBJECT
public:
    explicit CWRewardItem(QWidget* parent = nullptr);
    ~CWRewardItem() override;

    // Once, after construction.
    void setReward(const RewardEntry* entry);

    // Owned by the list's group once the row is added there.
    QPropertyAnimation* appearAnimation() const { return appearAnimation_; }
    QClickableLabel* icon() const { return icon_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* amountLabel() const { return amount_; }
    QWidget* container() const { return container_; }
    const Artifact* artifact() const { return artifact_; }

public slots:
    void onArtifactClicked();

private:
    QWidget* container_;
    QClickableLabel* icon_;
    QLabel* name_;
    QLabel* amount_;
    const Artifact* artifact_ = nullptr;
    QPropertyAnimation* appearAnimation_;
    bool handedOver_ = false;
    friend class CWRewardItemList;
};

// GUI thread.
class CWRewardItemList : public QWidget
{
    Q_OBJECT
public:
    explicit CWRewardItemList(QWidget* parent = nullptr);
    ~CWRewardItemList() override;

    void setRewards(const std::vector<RewardEntry>& rewards);

    // The rows' appear animations; the reward page runs it inside its own sequence.
    QSequentialAnimationGroup* animation() const { return group_; }
    const std::vector<CWRewardItem*>& items() const { return items_; }

private:
    void clearRows();

    std::vector<CWRewardItem*> items_;
    QSequentialAnimationGroup* group_;
};
