#pragma once
// The column of the local side's five team slots on the hero-pick page with its title. A
// player's game-lobby index (0 to 9) maps to the slot index mod 5; the page forwards to it what
// the hero-pick window reports about the players.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

class CWWidgetHeroPlayerProfile;
class QLabel;
class QVBoxLayout;
struct UserIdentifierInfo;

// GUI thread.
class CWWidgetHeroTeamPannel : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* widget = nullptr;
        QVBoxLayout* verticalLayout = nullptr;
        QVBoxLayout* layOut = nullptr;
        QWidget* title = nullptr;
        QLabel* lblTitle = nullptr;
    };

    explicit CWWidgetHeroTeamPannel(QWidget* parent = nullptr);
    ~CWWidgetHeroTeamPannel() override;

    void setMode(int mode);
    // Indexes outside 0..9 change nothing (they come from the server).
    void setPlayerIdentity(int index, const UserIdentifierInfo& identity);
    void setPlayerSelected(int index);
    // Slots outside 0..4 change nothing.
    void setPlayerHero(int slot, std::string heroKey);
    void showPlayerMessage(int slot, std::string text);
    void setPlayerProficiency(std::string heroKey, std::string accountId);
    void setTeamProficiency(boost::shared_ptr<void> record);
    void setTitleStyle(const QString& style);
    // The end of the pick phase: the own slot picked, every other slot a team mate who picked.
    void markAllSelected();

    CWWidgetHeroPlayerProfile* slot(int index) const;
    const Form& form() const { return ui_; }
    int mode() const { return mode_; }

    // A decimal account id with an optional sign, within 32 bits; false for anything else.
    static bool parseAccountId(const std::string& text, int32_t& id);

signals:
    void recommendHeroSelected(std::string);

private slots:
    void on_SelectRecommandHero(std::string hero);
    void onTutorialSelectHero(std::string heroKey);

private:
    void buildForm();
    // The slot of a player's game-lobby index, or -1 outside 0..9.
    static int slotOfIndex(int index);
    int ownIndex() const;

    Form ui_;
    std::vector<CWWidgetHeroPlayerProfile*> slots_;
    int mode_ = 0;
};
