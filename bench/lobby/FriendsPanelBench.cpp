// The friends panel at sign-in, offscreen: the chat service announces one status change per buddy
// (and again at a disconnect). 500 such changes through the real panel against one full build of
// the same 500-row friend group. Goal: at most 3 times the build. CPU time of the GUI thread
// including the events the panel posts, medians of several alternating runs.
#include "GuiCpu.h"
#include "../CpuMedians.h"
#include "DataPool/LogicState.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatUserList.h"
#include "UiMsg.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kBuddies = 500;

// A friend group as a sign-in brings it: names of a few letters, everybody offline at first.
void signInState(Data::ChatStructure& chat)
{
    chat.accountId = "1";
    chat.users.clear();
    chat.buddyGroups.clear();
    Data::UserBasicInfo self;
    self.accountId = 1;
    self.name = "Me";
    chat.users["1"] = self;
    for (int i = 0; i < kBuddies; ++i) {
        const std::string id = std::to_string(1000 + i);
        Data::UserBasicInfo u;
        u.accountId = uint32_t(1000 + i);
        u.name = "Player" + std::to_string(i * 7919 % 100000);
        u.relation = Data::UserBasicInfo::RelationBuddy;
        u.groupName = "friend";
        u.text3 = std::to_string(i % 40);
        chat.users[id] = u;
        chat.nameToId[u.name] = id;
        chat.buddyGroups["friend"].members.insert(id);
    }
    chat.buddyGroups["friend"].onlineCount = 0;
}

// Every buddy comes online, one announcement each, as the service emits them.
void everybodyOnline(Data::ChatStructure& chat)
{
    Data::BuddyGroup& group = chat.buddyGroups["friend"];
    int n = 0;
    for (const std::string& id : group.members) {
        chat.users[id].status = (n++ % 5 == 0) ? 4 : 1;
        ++group.onlineCount;
        UiMsg::Buddy_StatusChanged_Notify(id);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // No resource packs here: the rows' missing pictures would print a warning each, on both sides.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    DataPool::LogicState::allocateRecords();
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    CWChat panel;
    panel.show();

    const char* runsText = std::getenv("FRIENDS_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 7);
    const auto m = benchutil::measuredMedians(
        [&] {
            signInState(chat);
            UiMsg::BuddyList_Ready_Notify();
            QApplication::processEvents();
            return benchutil::guiCpuNs([&] { everybodyOnline(chat); });
        },
        [&] {
            signInState(chat);
            return benchutil::guiCpuNs([&] { UiMsg::BuddyList_Ready_Notify(); });
        },
        runs);
    // The last run was the build: once more the changes, to check what they left.
    signInState(chat);
    UiMsg::BuddyList_Ready_Notify();
    everybodyOnline(chat);
    QApplication::processEvents();
    QTreeWidgetItem* friends = panel.friendList()->groupAt(0);
    const int rows = friends ? friends->childCount() : 0;
    const bool ordered = rows == kBuddies && friends->child(0)->data(1, Qt::DisplayRole).toBool();
    if (!ordered) {
        std::printf("friends panel: %d rows, online first: no; no comparison\n", rows);
        return 1;
    }
    const double ratio = m.first / m.second;
    std::printf("CPU time of the GUI thread, medians of %d alternating runs\n", runs);
    std::printf("friends panel: %d status changes %8.2f ms, one build of the %d-row group %8.2f ms, "
                "ratio %.2f (goal <= 3) %s\n",
                kBuddies, m.first / 1e6, kBuddies, m.second / 1e6, ratio, ratio <= 3.0 ? "met" : "not met");
    return 0;
}
