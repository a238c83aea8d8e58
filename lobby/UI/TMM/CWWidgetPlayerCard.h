#pragma once
// One seat of the custom game room: page 0 a free seat, page 1 a seated player. The room page
// decides everything; the seat only switches pages and turns the cards' clicks into its index.
#include <QStackedWidget>
#include <string>

class CWWidgetCGPlayerCard;
class CWWidgetCGUnknownCard;
struct UserIdentifierInfo;

// GUI thread.
class CWWidgetPlayerCard : public QStackedWidget
{
    Q_OBJECT
public:
    // index 0 to 9: team index / 5, slot index % 5.
    CWWidgetPlayerCard(QWidget* parent, int index);

    // 1 shows the player; any other state the free seat.
    void setState(int state, const UserIdentifierInfo& info);
    // A guest sees no kick; the add-robot button stays hidden either way.
    void applyRole(bool guest);
    void setSide(bool right);
    void setHost(bool host);
    void setKickHidden(bool hidden);
    // Only while a player is shown.
    void setIconId(const std::string& iconId);
    // Empty while the free seat is shown.
    std::string nickname() const;

    int index() const { return index_; }
    CWWidgetCGUnknownCard* emptyCard() const { return emptyCard_; }
    CWWidgetCGPlayerCard* playerCard() const { return playerCard_; }

signals:
    void joinBtnClicked(int index);
    void playerKicked(unsigned char team, unsigned char slot);

private slots:
    void join();
    void add();
    void kick();
    void changeHero(int);
    void changeMode(int);

private:
    int index_;
    CWWidgetCGUnknownCard* emptyCard_;
    CWWidgetCGPlayerCard* playerCard_;
};
