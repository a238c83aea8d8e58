#pragma once
// The live tab of the friends panel: streamers in two groups (below and from 65536 of live value)
// with online/total counters. The list is asked for when the page is shown and then at most once a
// minute, only while it stays visible.
#include <QWidget>
#include <boost/signals2/connection.hpp>

class QTimer;
class CWChatUserList;

namespace Data {
struct UserBasicInfo;
}

// GUI thread.
class CWLiveBroadcastPage : public QWidget
{
    Q_OBJECT
public:
    explicit CWLiveBroadcastPage(QWidget* parent = nullptr);

    void showPage();
    void requestIfNeeded();
    void refreshList();
    void addMember(const Data::UserBasicInfo& record);

    CWChatUserList* memberList() const { return memberList_; }
    QTimer* timer() const { return timer_; }
    bool refreshPending() const { return refreshPending_; }

public slots:
    void onTimeOut();

private:
    void writeTitle(int group);

    CWChatUserList* memberList_;
    QTimer* timer_;
    bool refreshPending_ = true;
    int online_[2] = {0, 0};
    int total_[2] = {0, 0};
    boost::signals2::scoped_connection listReady_;
};
