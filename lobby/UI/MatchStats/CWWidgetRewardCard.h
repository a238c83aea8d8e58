#pragma once
// One player of a finished match on the battle reward page: avatar, identity badge, hero name,
// level and proficiency stars, two fun statistics, and the add-friend, praise and report buttons.
#include <QWidget>

#include <string>

#include "UI/Toolkit/UserIdentifierInfo.h"

class CWFlickeringBackground;
class CWSimpleButton;
class CWWidgetFunStatCard;
class CWWidgetFunStatTips;
class CWWidgetHeroProficiencyStar;
class CWWidgetUserIdentifier;
class QClickableLabel;
class QLabel;

// GUI thread.
class CWWidgetRewardCard : public QWidget
{
    Q_OBJECT
public:
    struct FunStat
    {
        std::string image;
        std::string title;
        std::string description;
    };

    explicit CWWidgetRewardCard(QWidget* parent = nullptr);
    ~CWWidgetRewardCard() override;

    void setSelf(bool self);
    void setHeroName(const QString& name);
    void setLevel(const QString& level);
    void setHero(const std::string& heroKey, const std::string& proficiency);
    void setIdentifierInfo(const UserIdentifierInfo& info);
    std::string nickname() const { return playerNickname; }
    void setPlayer(const std::string& accountId, bool praiseSuppressed, bool reportSuppressed);
    void setReportVisible(bool visible);
    // keys[0] and keys[1]: the player's two fun-statistic keys.
    void setFunStats(const std::string* keys);
    // Made on the first call.
    CWWidgetFunStatTips* funStatTip();

    // The nickname's look; the badge shows it once it draws the name.
    QString nicknameStyleSheet() const { return nicknameStyle_; }
    const FunStat& funStat(int index) const { return funStats[index]; }
    QWidget* child(const char* name) const;

    // Written directly by the battle reward page.
    std::string matchId;
    bool firstTeam = false;

signals:
    void addFriend(QString nickname);
    void chatWithPlayer(QString nickname);
    void reportSig(const std::string& nickname, const std::string& heroKey);

public slots:
    void onInvite();
    void onShowUserData();
    void onBtnChatClicked();
    void handleStatisticTips(int kind, void* sender);
    void onPraiseClicked();
    void onReportClicked();

private:
    void buildForm();

    CWWidgetFunStatTips* funStatTip_ = nullptr;
    std::string accountId;
    FunStat funStats[2];
    std::string heroKey;
    std::string playerNickname;
    QString nicknameStyle_;

    QWidget* container_;
    QLabel* labelHero_;
    QClickableLabel* labelAvatar_;
    CWWidgetFunStatCard* fs1_;
    CWWidgetFunStatCard* fs2_;
    CWWidgetUserIdentifier* identifier_;
    QLabel* lblMask_;
    CWFlickeringBackground* wgtBg_;
    CWSimpleButton* btnAdd_;
    CWSimpleButton* btnPraise_;
    CWSimpleButton* btnWarning_;
    QWidget* levelContainer_;
    CWWidgetHeroProficiencyStar* proficiency_;
    QLabel* lblLevel_;
};
