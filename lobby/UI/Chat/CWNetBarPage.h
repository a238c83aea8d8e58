#pragma once
// The net-bar tab of the friends panel: the player's internet cafe (name, rank badge, detail
// button) over the list of players signed in from the same cafe.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class CWChatUserList;

namespace Data {
struct UserBasicInfo;
}

// GUI thread.
class CWNetBarPage : public QWidget
{
    Q_OBJECT
public:
    explicit CWNetBarPage(QWidget* parent = nullptr);

    void updateNetBarInfo();
    void rebuildMembers();
    void onMemberOnline(boost::shared_ptr<Data::UserBasicInfo> record);
    void onMemberOffline(unsigned long accountId, const std::string& nickname);
    void onMemberUpdated(boost::shared_ptr<Data::UserBasicInfo> record);
    void addMember(boost::shared_ptr<Data::UserBasicInfo> record);
    void setMemberCount(int count);
    // The badge style of a cafe level: 1 gold, 2 silver, any other bronze.
    static QString badgeStyle(int level);

    int memberCount() const { return memberCount_; }
    CWChatUserList* memberList() const { return chatList_; }
    // Some member online is not listed (the list is at its cap): the title says so.
    bool listFull() const { return listFull_; }
    QWidget* strip() const { return netBarBG_; }
    QLabel* nameLabel() const { return netBarName_; }
    QWidget* badge() const { return netBarIcon2_; }
    QPushButton* detailButton() const { return btnDetail_; }

private slots:
    void onClickDetail();

private:
    CWChatUserList* chatList_;
    QWidget* netBarBG_;
    QLabel* netBarName_;
    QWidget* netBarIcon2_;
    QPushButton* btnDetail_;
    int netCafeId_ = 0;
    int memberCount_ = 0;
    bool listFull_ = false;
    std::vector<boost::signals2::scoped_connection> bus_;
};
