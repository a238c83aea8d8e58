#pragma once
// The identity badge row beside a player's name: rank medal, likes and the IM-platform badges.
#include <QWidget>

#include "UI/Toolkit/UserIdentifierInfo.h"

class QLabel;

// GUI thread.
class CWWidgetUserIdentifier : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetUserIdentifier(QWidget* parent = nullptr);

    void setIdentifierInfo(const UserIdentifierInfo& info, int, int, int);
    void setMedalLevel(int level);
    void setPraiseCount(unsigned int count);
    void setZuIdentifier(const Data::ZuIdentifier& identifier, bool flag);

    int medalLevel() const { return medalLevel_; }
    unsigned int praiseCount() const { return praiseCount_; }
    QLabel* medal() const { return medal_; }
    QLabel* praise() const { return praise_; }

private:
    QLabel* medal_ = nullptr;
    QLabel* praise_ = nullptr;
    int medalLevel_ = 0;
    unsigned int praiseCount_ = 0;
    Data::ZuIdentifier zuIdentifier_;
};
