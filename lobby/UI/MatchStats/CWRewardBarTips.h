#pragma once
// The tip under the gold or experience bar of the battle reward page: the base amount, then the
// extra bonuses and the card bonuses by source, one row each.
#include <QWidget>

#include <vector>

class QLabel;

struct BonusEntry
{
    int type = 0;
    int amount = 0;
};

struct RewardBarTipsInfo
{
    int isExperience = 0;
    int baseAmount = 0;
    int itemBonus = 0;
    int extraBonusTotal = 0;
    std::vector<BonusEntry> extraBonuses;
    std::vector<BonusEntry> itemBonuses;
};

// One row of the tip: kind 0 header, 1 separator, any other a bonus line. GUI thread.
class CWRewardTipsItem : public QWidget
{
    Q_OBJECT
public:
    explicit CWRewardTipsItem(QWidget* parent = nullptr);

    void setData(int kind, const QString& text, int amount);
    int kind() const { return kind_; }
    QLabel* valueLabel() const { return value_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* separator() const { return icon_; }

private:
    QLabel* value_;
    QLabel* title_;
    QLabel* icon_;
    int kind_ = 0;
};

// GUI thread.
class CWRewardBarTips : public QWidget
{
    Q_OBJECT
public:
    explicit CWRewardBarTips(QWidget* parent = nullptr);
    ~CWRewardBarTips() override;

    // Replaces every row.
    void setTips(const RewardBarTipsInfo* info);

    // The source names of bonus types 0 to 10; empty for any other type.
    static QString bonusName(int type);

    const std::vector<CWRewardTipsItem*>& rows() const { return rows_; }
    QWidget* background() const { return bg_; }

private:
    void addRow(int kind, const QString& text, int amount);
    void addBonusLines(const std::vector<BonusEntry>& entries);

    QWidget* bg_;
    std::vector<CWRewardTipsItem*> rows_;
};
