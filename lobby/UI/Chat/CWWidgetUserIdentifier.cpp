/*
 * Shows a rank medal and a praise count side by side and keeps the last values set.
 * setIdentifierInfo() splits one record over the three single setters, which can also be called on
 * their own.
 */
#include "UI/Chat/CWWidgetUserIdentifier.h"

#include "UI/Toolkit/UICommonFun.h"

#include <QLabel>

CWWidgetUserIdentifier::CWWidgetUserIdentifier(QWidget* parent)
    : QWidget(parent)
{
    medal_ = new QLabel(this);
    medal_->setObjectName("medal");
    medal_->setGeometry(0, 0, 24, 24);
    medal_->setScaledContents(true);
    praise_ = new QLabel(this);
    praise_->setObjectName("praise");
    praise_->setGeometry(28, 0, 60, 24);
    praise_->setStyleSheet("color: #adb0bd;\nfont: 12px \"Microsoft YaHei\";");
}

void CWWidgetUserIdentifier::setIdentifierInfo(const UserIdentifierInfo& info, int, int, int)
{
    setMedalLevel(info.medalLevel);
    // Negatives are cut to zero before the cast; otherwise -1 would become 4294967295 with a
    // 32-bit unsigned int.
    setPraiseCount(info.praiseCount < 0 ? 0u : static_cast<unsigned int>(info.praiseCount));
    setZuIdentifier(info.zuIdentifier, info.flag0);
}

void CWWidgetUserIdentifier::setMedalLevel(int level)
{
    medalLevel_ = level;
    setRankMedal(level, medal_);
}

void CWWidgetUserIdentifier::setPraiseCount(unsigned int count)
{
    praiseCount_ = count;
    praise_->setText(QString::number(count));
}

void CWWidgetUserIdentifier::setZuIdentifier(const Data::ZuIdentifier& identifier, bool)
{
    zuIdentifier_ = identifier;
}
