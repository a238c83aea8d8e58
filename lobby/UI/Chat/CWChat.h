#pragma once
// The friends panel: header, search bar, group tabs and the five pages (friends with the block
// list, groups, recommended players, net-bar members, live broadcasts), with the drop-down list of
// search results. It keeps no list of its own: rows are built from the chat state and the chat
// service's lists when the service announces them.
#include <QWidget>
#include <boost/signals2/connection.hpp>
#include <set>
#include <string>
#include <vector>

class QListWidget;
class QStackedWidget;
class QTimer;
class QTreeWidgetItem;
class QPushButton;
class QLabel;
class CWChatHeader;
class CWChatSearch;
class CWChatGroupHeader;
class CWChatUserList;
class CWChatUserListItem;
class CWNetBarPage;
class CWLiveBroadcastPage;
class CWSimpleButton;
class CWWidgetRecomTreeHeader;

namespace Data {
struct UserBasicInfo;
}

// GUI thread.
class CWChat : public QWidget
{
    Q_OBJECT
public:
    explicit CWChat(QWidget* parent = nullptr);
    ~CWChat() override;

    // Adds one entry: the found player, or with found false the given text.
    void showSearchResult(const QString& text, bool found);
    void refreshGroupHeader();
    void notifySelfChanged(const std::string& accountId);

    // The chat service's announcements (connected in the constructor, scoped to the panel).
    // Buddies and blocks named in later are left to their own later announcements (a panel made
    // late replays them in the order they came).
    void onBuddyListReady(const std::set<std::string>& laterBuddies = {}, const std::set<int>& laterBlocks = {});
    void onBuddyStatusChanged(const std::string& accountId);
    void onBuddyApproved(const std::string& accountId);
    void onBuddyRemoved(const std::string& nickname, const std::string& group);
    void onCompanionListReturned();
    void onBlockAdded(int accountId, const std::string& nickname);
    void onBlockRemoved(int accountId);
    void onAddBlockFailed(int code);
    // The error text of a refused block (code 4: the player's own name).
    static QString blockFailureText(int code);
    static void showAddBlockFailure(int code);

    // Online friends above offline ones; status changes ask for it and it runs once per turn of
    // the event loop, however many changes arrived (a sign-in brings one per buddy).
    void sortFriendGroupNow();

    QListWidget* searchList() const { return searchList_; }
    CWChatHeader* chatHeader() const { return header_; }
    CWChatSearch* searchBar() const { return search_; }
    CWChatGroupHeader* groupHeader() const { return groupHeader_; }
    CWChatUserList* friendList() const { return friendList_; }
    CWChatUserList* recommendationList() const { return recommendationList_; }
    CWNetBarPage* netBarPage() const { return netBarPage_; }
    CWLiveBroadcastPage* liveBroadcastPage() const { return livePage_; }
    CWWidgetRecomTreeHeader* recommendationHeader() const { return recomHeader_; }
    CWSimpleButton* minimizeButton() const { return minimize_; }
    // 0 friends, 1 groups, 2 recommendations, 3 net bar, 4 live broadcasts.
    int currentPage() const;
    CWChatUserListItem* findFriendRow(const QString& nickname) const;

signals:
    void deleteFriendFromUserList(QString nickname);

public slots:
    void showFriendPage();
    void showGroupPage();
    void deleteFriendFromList(QString nickname);
    void showRecommendationPage();
    void showNetBarPage();
    void onRequestRemoveBlock(int clientID);
    void showBeautyPage();
    void requestCompanionList();
    void searchBuddyFrmList(QString buddyName);
    void hideSearchList();
    void onShowAddBlockPopup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void connectSignals();
    void setSelfStatus(bool online, bool inGame);
    void updateBuddyRow(const std::string& accountId);
    void updateFriendGroup(const QString& nickname, bool online, const QString& counter);
    QString groupCounterText(const std::string& groupKey) const;
    CWChatUserListItem* addFriendRow(const Data::UserBasicInfo& record, QTreeWidgetItem* group);
    void addRecommendationRow(const Data::UserBasicInfo& record);
    QTreeWidgetItem* addBlockGroup();
    void addBlockRow(int accountId, const QString& nickname, QTreeWidgetItem* group);
    void updateBlockGroupTitle();
    void requestFriendSort();

    QWidget* container_;
    CWChatHeader* header_;
    CWChatSearch* search_;
    CWChatGroupHeader* groupHeader_;
    QStackedWidget* stack_;
    CWChatUserList* friendList_;
    CWChatUserList* groupList_;
    CWChatUserList* recommendationList_;
    CWNetBarPage* netBarPage_;
    CWLiveBroadcastPage* livePage_;
    QListWidget* searchList_;
    CWSimpleButton* minimize_;
    CWWidgetRecomTreeHeader* recomHeader_;
    QTreeWidgetItem* recommendationGroup_ = nullptr;
    bool sortPending_ = false;
    std::vector<boost::signals2::scoped_connection> bus_;
};
