#pragma once
// Tab 1 of the player-data page: avatar, name, badges, level and experience, the two game modes'
// counts, the favourite heroes and, on the player's own page, the owned-item counts and the
// level-reward web page. Filled from one user-data record; the own page follows the player's
// medal, praise count and icon.
#include <QUrl>
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <string>
#include <vector>

#include "Data/NewUserDataStructure.h"

class CWGeneralButton;
class CWWidgetCurrentStatus;
class CWWidgetUserIdentifier;
class CWWidgetZuIdentifier;
class QListWidget;
class QListWidgetItem;
class QLabel;
class QLobbyWebView;
class QProgressBar;

namespace Data {
struct ZuIdentifier;
}

// GUI thread.
class CWWidgetInfoPage : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container;
        QWidget* info;
        QWidget* abox;
        QLabel* avatar;
        QLabel* golden;
        QLabel* price;
        QLabel* nickname;
        QLabel* lvltitle;
        QLabel* lvl;
        CWWidgetZuIdentifier* identifier;
        CWWidgetCurrentStatus* status;
        CWWidgetUserIdentifier* userIdentifier;
        QProgressBar* levelProgress;
        CWGeneralButton* btnLevelHint;
        CWGeneralButton* btnAdd;
        CWGeneralButton* btnLevelHint2;
        QWidget* bagContainer;
        QLabel* heroNumber;
        QLabel* skinNumber;
        QLabel* iconNumber;
        QLabel* artifactNumber;
        QLabel* msgerTitle;
        QLabel* msgerNumber;
        QWidget* match;
        QLabel* lblCwt;
        QLabel* lblCmt;
        QLabel* lblMwt;
        QLabel* lblMmt;
        QLobbyWebView* levelHintWebView;
        QWidget* recent;
        QListWidget* heros;
    };

    explicit CWWidgetInfoPage(QWidget* parent = nullptr);
    ~CWWidgetInfoPage() override;

    // record: a Data::NewUserDataStructure; replaces everything shown.
    void setUserData(boost::shared_ptr<void> record);
    // The own page's owned-item counts again; nothing on another player's page.
    void refresh();
    void setZuIdentifier(const Data::ZuIdentifier& identifier);

    bool ownPage() const { return ownPage_; }
    const Form& form() const { return *ui_; }

signals:
    void addFriend(QString name);

public slots:
    void onInvite();
    void onHeroListItemClick(QListWidgetItem* item);
    void onUserIconChanged(std::string iconId);
    void onBtnLevelHint();
    void onBtnLevelHint2();
    void onWebLinkClicked(const QUrl& url);
    void updateMedal(int oldRank, int newRank);
    void updatePraised(int count);

private:
    void setupForm();
    void setOwnControls(bool own);
    void refreshOwnedCounts();
    void addHeroItem(const Data::HeroProficiencyEntry& proficiency);
    void onOwnIconChanged();

    boost::shared_ptr<Form> ui_;
    std::vector<Data::FavouriteHero> favouriteHeroes_;
    std::string levelExp_;
    bool ownPage_ = false;
    // Scoped to the page: a deleted page is never called by the program's signals.
    std::vector<boost::signals2::scoped_connection> connections_;
};
