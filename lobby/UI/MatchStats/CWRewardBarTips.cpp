/*
 * Shows how a gold or experience reward is made up, as a column of text rows over a dark
 * background. setTips() deletes the old rows and builds new ones through addRow(), where
 * CWRewardTipsItem::setData() picks look and height from the kind: 0 is a heading, 1 a dividing
 * line, anything else a bonus line. Only when all rows exist are they stacked by their heights and
 * the background fitted to them.
 */
#include "UI/MatchStats/CWRewardBarTips.h"

#include <QFont>
#include <QLabel>

namespace {

const char* const kRewardBarTipsValueStyle =
    "color: #adb0bd; letter-spacing: 2px; font: bold 14px \"Microsoft YaHei\";";
const char* const kHeaderStyle =
    "color: #adb0bd; letter-spacing: 2px; font: bold 16px \"Microsoft YaHei\";";
const char* const kLineStyle = "color: #7d7e89; font: 14px \"Microsoft YaHei\";";

QFont yaheiFont(int points, int weight)
{
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setPointSize(points);
    // A negative weight keeps the font's default weight.
    if (weight >= 0)
        font.setWeight(weight);
    font.setKerning(false);
    return font;
}

} // namespace

CWRewardTipsItem::CWRewardTipsItem(QWidget* parent) : QWidget(parent)
{
    setObjectName("CWRewardTipsItem");
    setWindowTitle("CWRewardTipsItem");
    resize(163, 32);
    value_ = new QLabel(this);
    value_->setObjectName("value");
    value_->setGeometry(13, 0, 131, 32);
    value_->setFont(yaheiFont(14, -1));
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title_ = new QLabel(this);
    title_->setObjectName("title");
    // Title and value share one rectangle; the title starts at its left and the value is aligned
    // to its right.
    title_->setGeometry(13, 0, 131, 32);
    title_->setFont(yaheiFont(16, 50));
    title_->setText("Title");
    icon_ = new QLabel(this);
    icon_->setObjectName("icon");
    icon_->setGeometry(13, 16, 133, 1);
    icon_->setStyleSheet("background-color: #22252c;");
    icon_->setText("TextLabel");
}

void CWRewardTipsItem::setData(int kind, const QString& text, int amount)
{
    int height = 0;
    if (kind == 0) {
        title_->setText(text);
        title_->setVisible(true);
        icon_->setVisible(false);
        // A heading shows an amount only from 1 up, so the section headings, which pass 0, appear
        // without a number.
        value_->setVisible(amount >= 1);
        if (amount >= 1) {
            value_->setText("+" + QString::number(amount));
            value_->setStyleSheet(kRewardBarTipsValueStyle);
        }
        title_->setStyleSheet(kHeaderStyle);
        height = 22;
    } else if (kind == 1) {
        title_->setVisible(false);
        value_->setVisible(false);
        icon_->setText(QString());
        icon_->setVisible(true);
        height = 2;
    } else {
        title_->setVisible(true);
        // A bonus line shows its amount even when it is 0, as "+0".
        value_->setVisible(true);
        icon_->setVisible(false);
        title_->setText(text);
        value_->setText("+" + QString::number(amount));
        value_->setStyleSheet(kRewardBarTipsValueStyle);
        title_->setStyleSheet(kLineStyle);
        height = 14;
    }
    title_->resize(title_->width(), height);
    value_->resize(value_->width(), height);
    icon_->resize(icon_->width(), height);
    // For a dividing line of height 2 the label starts at y 1 and the row clips the rest, so one
    // pixel row remains visible.
    icon_->move(16, height - 1);
    resize(width(), height);
    kind_ = kind;
}

CWRewardBarTips::CWRewardBarTips(QWidget* parent) : QWidget(parent)
{
    setObjectName("CWRewardBarTips");
    setWindowTitle("CWRewardBarTips");
    resize(163, 400);
    bg_ = new QWidget(this);
    bg_->setObjectName("mBG");
    bg_->setGeometry(0, 0, 163, 400);
    bg_->setStyleSheet("background-color:rgba(0, 0, 0, 170);");
}

CWRewardBarTips::~CWRewardBarTips() = default;

QString CWRewardBarTips::bonusName(int type)
{
    static const char* const kNames[] = {"好友组队", "全服活动", "Zu会员", "Zu会员组队", "Zuprismark",
        "Zuprismark队伍", "金牌网吧", "网吧队伍", "网吧活动", "双倍金币卡", "双倍经验卡"};
    // The bound must match the 11 names above, and addBonusLines() tests the same range; a new
    // name means changing both.
    if (type < 0 || type > 10)
        return QString();
    return QString::fromUtf8(kNames[type]);
}

void CWRewardBarTips::addRow(int kind, const QString& text, int amount)
{
    CWRewardTipsItem* row = new CWRewardTipsItem(this);
    row->setData(kind, text, amount);
    rows_.push_back(row);
}

void CWRewardBarTips::addBonusLines(const std::vector<BonusEntry>& entries)
{
    for (const BonusEntry& entry : entries) {
        // An unknown type is left out completely, so it leaves no blank row.
        if (entry.type >= 0 && entry.type <= 10)
            addRow(2, bonusName(entry.type), entry.amount);
    }
}

void CWRewardBarTips::setTips(const RewardBarTipsInfo* info)
{
    // Deleting a row also removes it from its parent's children, so Qt does not delete it a second
    // time.
    for (CWRewardTipsItem* row : rows_)
        delete row;
    rows_.clear();
    if (!info)
        return;
    addRow(0, QString::fromUtf8(info->isExperience ? "基础经验" : "基础金币"), info->baseAmount);
    addRow(1, QString(), 0);
    const QString extra = QString::fromUtf8("额外加成");
    const QString items = QString::fromUtf8("道具加成");
    // The item section comes first only when it has a bonus and the extra section has none: item
    // 50 with extra 0 puts items first, item 50 with extra 20 puts extras first. Both headings
    // appear in either case.
    if (info->itemBonus == 0 || info->extraBonusTotal != 0) {
        addRow(0, extra, 0);
        addBonusLines(info->extraBonuses);
        addRow(1, QString(), 0);
        addRow(0, items, 0);
        addBonusLines(info->itemBonuses);
    } else {
        addRow(0, items, 0);
        addBonusLines(info->itemBonuses);
        addRow(1, QString(), 0);
        addRow(0, extra, 0);
        addBonusLines(info->extraBonuses);
    }
    // Each row adds its height and a gap of 6. Without any bonus lines the five rows stand at 26,
    // 54, 62, 90 and 98, y ends at 126 and the background becomes 171 high.
    int y = 26;
    for (CWRewardTipsItem* row : rows_) {
        row->move(row->x(), y);
        // Children added to a parent that is already visible stay hidden until they are shown.
        row->show();
        y += row->height() + 6;
    }
    bg_->resize(bg_->width(), y + 45);
}
