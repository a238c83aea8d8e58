#pragma once
// The cards a seat of a custom game room shows: a seated player, a free seat, a bot. The cards
// build no request: kicks and joins become requests in the seat and the room page.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class CWFlickeringBackground;
class CWSimpleButton;
class CWWidgetUserIdentifier;
class QClickableLabel2;
struct UserIdentifierInfo;

namespace Ui {
struct WidgetCGPlayerCard
{
    QWidget* playerCardContainer = nullptr;
    CWFlickeringBackground* bg = nullptr;
    CWWidgetUserIdentifier* identifier = nullptr;
    CWSimpleButton* deleteBtn = nullptr;
    QClickableLabel2* label = nullptr;
    QLabel* level = nullptr;
    CWSimpleButton* addBtn = nullptr;
    QLabel* masterBtn = nullptr;
    void setupUi(QWidget* form);
};
struct WidgetCGUnknownCard
{
    QWidget* robotCardContainer = nullptr;
    QPushButton* addRobotBtn = nullptr;
    QLabel* label = nullptr;
    CWSimpleButton* joinBtn = nullptr;
    QLabel* label_2 = nullptr;
    void setupUi(QWidget* form);
};
struct WidgetCGRobotCard
{
    QWidget* robotCardContainer = nullptr;
    QWidget* avatar = nullptr;
    QLabel* label = nullptr;
    QPushButton* deleteBtn = nullptr;
    QComboBox* hero = nullptr;
    QComboBox* difficulty = nullptr;
    void setupUi(QWidget* form);
};
} // namespace Ui

// GUI thread. A seated player's card.
class CWWidgetCGPlayerCard : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCGPlayerCard(QWidget* parent = nullptr);

    void setPlayer(const UserIdentifierInfo& info);
    void clearPlayer();
    void setKickLocked(bool locked);
    void setKickHidden(bool hidden);
    // Takes effect at the next setPlayer.
    void setTeamSide(bool secondTeam);
    void setOwnerBadge(bool isOwner);
    void setAvatar(const std::string& iconId);
    std::string nickname() const;

    const Ui::WidgetCGPlayerCard& form() const { return *m_ui; }
    // The nickname's look, as last set by setPlayer.
    const QString& nicknameStyle() const { return nicknameStyle_; }

signals:
    void kicked();

public slots:
    void kick();
    void addFriend();

private:
    void onBuddyApproved(const std::string& accountId);
    void onBuddyRemoved(const std::string& nickname);

    boost::shared_ptr<Ui::WidgetCGPlayerCard> m_ui;
    uint32_t teamSide_ = 0;
    QString nicknameStyle_;
    boost::signals2::scoped_connection approved_;
    boost::signals2::scoped_connection removed_;
};

// GUI thread. A free seat: join it; the add-robot button never shows.
class CWWidgetCGUnknownCard : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCGUnknownCard(QWidget* parent = nullptr);

    void setAddRobotDisabled(bool disabled);
    void setTeamSide(bool secondTeam);

    const Ui::WidgetCGUnknownCard& form() const { return *m_ui; }

signals:
    void joinBtnClicked();
    void robotBtnClicked();

public slots:
    void clickJoinBtn();
    void clickRobotBtn();

private:
    boost::shared_ptr<Ui::WidgetCGUnknownCard> m_ui;
    uint32_t teamSide_ = 0;
};

// GUI thread. A seat held by a bot: hero and difficulty choices and a kick.
class CWWidgetCGRobotCard : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCGRobotCard(QWidget* parent = nullptr);

    void resetChoices();
    void setLocked(bool locked);

    const Ui::WidgetCGRobotCard& form() const { return *m_ui; }

signals:
    void heroChanged(int index);
    void modeChanged(int index);
    void kicked();

public slots:
    void changeHero(int index);
    void changeMode(int index);
    void kick();

private:
    boost::shared_ptr<Ui::WidgetCGRobotCard> m_ui;
};
