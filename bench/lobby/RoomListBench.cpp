// The room list takes a reply of 255 rooms on top of the rows it already shows (a page asked for
// by scrolling; as many as it lists at most, less that page) against appending the same 255 row
// widgets, filled from the same rooms, to a bare list that holds the same rows. Goal: at most 1.5 times the bare list. CPU time of the GUI
// thread including the events the views post, medians of alternating runs, offscreen.
#include "GuiCpu.h"
#include "../CpuMedians.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_LIST_Packet.h"
#include "DataPool/LogicState.h"
#include "UI/TMM/CWWidgetRoomList.h"
#include "UI/Toolkit/CListWidgetWithPlaceHolder.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include <boost/make_shared.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

namespace P = Data::Protocol;

boost::shared_ptr<P::NET_CHAT_CL_GAME_LOBBY_LIST_Packet> reply(uint32_t firstId, int n)
{
    auto r = boost::make_shared<P::NET_CHAT_CL_GAME_LOBBY_LIST_Packet>();
    for (int i = 0; i < n; ++i) {
        P::GameLobbyListEntry e;
        e.roomName = "Host" + std::to_string(i);
        e.roomText2 = "Room number " + std::to_string(firstId + i);
        e.roomNumber = firstId + uint32_t(i);
        e.passwordFlag = i % 4 == 0;
        e.playerCount = uint8_t(i % 10);
        e.teamSize = 5;
        e.spectatorLimit = 10;
        e.mapKey = i % 2 ? "brackmoor" : "duskhollow";
        r->rooms.push_back(e);
    }
    r->roomCount = uint8_t(n);
    return r;
}

void append(QListWidget& list, const P::GameLobbyListEntry& room)
{
    CWWidgetRoomListOneLine* row = new CWWidgetRoomListOneLine();
    row->setRoom(room);
    QListWidgetItem* item = new QListWidgetItem();
    item->setSizeHint(row->size());
    list.addItem(item);
    list.setItemWidget(item, row);
}

} // namespace

int main(int argc, char** argv)
{
    benchutil::GuiBenchApp gui(argc, argv);
    const int page = 255;
    const int shown = CWWidgetRoomList::kMaxListedRooms - page;

    CWWidgetRoomList ours;
    ours.show();
    ours.refresh();
    ours.showRooms(reply(1, page));
    // Scrolled to the bottom: the next replies add to the rows shown.
    ours.rooms()->verticalScrollBar()->setValue(ours.rooms()->verticalScrollBar()->maximum());
    for (int filled = page; filled < shown; filled += page)
        ours.showRooms(reply(uint32_t(1 + filled), std::min(page, shown - filled)));

    QListWidget bare;
    bare.resize(924, 432);
    bare.show();
    const auto base = reply(1, shown);
    for (const P::GameLobbyListEntry& e : base->rooms)
        append(bare, e);
    QApplication::processEvents();

    const auto more = reply(5000, page);
    auto dropNewest = [page](QListWidget& list, bool atTop) {
        for (int i = 0; i < page; ++i)
            delete list.takeItem(atTop ? 0 : list.count() - 1);
        QApplication::processEvents();
    };
    const char* runsText = std::getenv("ROOMLIST_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 9);
    const auto m = benchutil::measuredMedians(
        [&] {
            const double t = benchutil::guiCpuNs([&] { ours.showRooms(more); });
            dropNewest(*ours.rooms(), true);
            return t;
        },
        [&] {
            const double t = benchutil::guiCpuNs([&] {
                for (const P::GameLobbyListEntry& e : more->rooms)
                    append(bare, e);
            });
            dropNewest(bare, false);
            return t;
        },
        runs);
    const int rows = ours.rooms()->realCount();
    const double ratio = m.first / m.second;
    std::printf("CPU time of the GUI thread, medians of %d alternating runs\n", runs);
    std::printf("room list: %d rooms on top of %d rows %8.3f ms, bare list %8.3f ms, ratio %.2f (goal <= 1.5) %s\n",
                page, rows, m.first / 1e6, m.second / 1e6, ratio, ratio <= 1.5 ? "met" : "not met");
    return rows == shown ? 0 : 1;
}
