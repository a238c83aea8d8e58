#pragma once
// One team slot of the hero pick: the player's nickname with the praise badge, the picked hero's
// name with proficiency stars and badge, a look per pick status and the chat bubble that shows a
// team mate's line for ten seconds.
#include <QTimer>
#include <QWidget>

#include <string>

class CWFlickeringBackground;
class CWWidgetBubbleMsg;
class CWWidgetHeroProficiencyStar;
class CWWidgetPraisedIcon;
class QLabel;
class QPropertyAnimation;
struct UserIdentifierInfo;

// GUI thread.
class CWWidgetHeroPlayerProfile : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status WRITE setStatus)
    Q_PROPERTY(bool showMsg READ isMsgShown WRITE setMsgShown)

public:
    enum Status
    {
        SelfSelecting = 0,
        SelfSelected = 1,
        OtherSelecting = 2,
        OtherSelected = 3,
        OtherNotSelect = 4
    };
    Q_ENUM(Status)

    struct Form
    {
        QWidget* container = nullptr;
        CWFlickeringBackground* player = nullptr;
        CWWidgetBubbleMsg* msgWidget = nullptr;
        QLabel* lblTopMask = nullptr;
        QLabel* backgroundLabel = nullptr;
        QLabel* medal = nullptr;
        QLabel* nameLabel = nullptr;
        QLabel* lblBottomMask = nullptr;
        CWWidgetPraisedIcon* like = nullptr;
        QWidget* tarot = nullptr;
        CWWidgetHeroProficiencyStar* proficiency = nullptr;
        QLabel* avatarLabel = nullptr;
        QLabel* lblHeroName = nullptr;
    };

    explicit CWWidgetHeroPlayerProfile(QWidget* parent = nullptr);
    ~CWWidgetHeroPlayerProfile() override;

    void setIdentity(const UserIdentifierInfo& identity);
    void setStatus(Status status);
    Status status() const { return status_; }
    void setHero(const std::string& heroKey);
    // The key setProficiency looks the badge up with; the shown name stays.
    void setHeroKey(const std::string& heroKey) { heroKey_ = heroKey; }
    const std::string& heroKey() const { return heroKey_; }
    void setProficiency(const std::string& value);
    void showChatMessage(QString message);
    void setMsgShown(bool shown);
    bool isMsgShown() const;

    const Form& form() const { return ui_; }
    const QTimer& chatTimer() const { return chatTimer_; }
    QPropertyAnimation* slideAnimation() const { return slide_; }
    bool highlighted() const { return highlighted_; }

signals:
    void selectRecommandHero(std::string heroDisName);

public slots:
    void hideChatRecords();
    void onHeroLinkClicked(QString link);

private:
    void buildForm();
    void updateStatusView();
    void setHighlighted(bool on);
    void slideIn();
    void setPlayerName(const char* nickname);
    void resetSlot();

    Form ui_;
    std::string heroKey_;
    Status status_ = SelfSelecting;
    QTimer chatTimer_;
    QPropertyAnimation* slide_ = nullptr;
    bool highlighted_ = false;
};
