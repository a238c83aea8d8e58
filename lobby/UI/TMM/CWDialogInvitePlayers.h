#pragma once
// The invite-players dialog, one for both uses: players for a custom game room or for the team
// finder's group. Candidates on the left, the chosen players on the right; a row's button or a
// double click moves a player across. The dialog sends nothing itself: its OK and close buttons
// go to the match window's slot adapter, which reads the chosen players back.
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;
class CListWidgetWithPlaceHolder;
class CWGeneralButton;
class CWSimpleButton;
class CWWidgetInviteListItem;

// GUI thread.
class CWDialogInvitePlayers : public QWidget
{
    Q_OBJECT
public:
    explicit CWDialogInvitePlayers(QWidget* parent = nullptr);

    // 0 custom game room, 1 group match, 2 none (OK does nothing).
    int inviteTarget = 2;

    void setPlayers(const std::vector<std::string>& nicknames);
    // Appends the chosen nicknames, top row first; out is not cleared.
    void getInvitedPlayers(std::vector<std::string>& out) const;

    struct Form
    {
        QWidget* back = nullptr;
        QWidget* dialog = nullptr;
        CWSimpleButton* close = nullptr;
        QLabel* title = nullptr;
        QWidget* sback = nullptr;
        QLineEdit* stext = nullptr;
        QPushButton* search = nullptr;
        QLabel* spec = nullptr;
        QLabel* count = nullptr;
        CListWidgetWithPlaceHolder* friends = nullptr;
        CListWidgetWithPlaceHolder* invitee = nullptr;
        QLabel* help = nullptr;
        CWGeneralButton* ok = nullptr;
    };
    const Form& form() const { return ui_; }

public slots:
    void onOKClicked();
    void onNOClicked();
    void onSearchFriends();
    void onPlayerClicked(CWWidgetInviteListItem* item);
    void onPlayerClicked(QListWidgetItem* item);

private:
    void initOnce();
    void addPlaceHolders(CListWidgetWithPlaceHolder* list);
    void addPlayerRow(const std::string& nickname, int list);
    void movePlayer(CWWidgetInviteListItem* item);
    void updateInvitedCount();
    void refreshPlaceHolders();
    CListWidgetWithPlaceHolder* list(int index) const { return index == 0 ? ui_.friends : ui_.invitee; }

    Form ui_;
    bool initialised_ = false;
};
