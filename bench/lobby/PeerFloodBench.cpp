// What a hostile peer's longest texts cost the window, offscreen, optimised: 100 whispers of 59 KB
// into the open conversation (through the chat process, the UI bridge and the real chat pop-up),
// and a teammate's line of 60,000 '[' in the hero-pick bubble. Goal for each: the player's next
// event waits at most 100 ms, i.e. no turn of the GUI thread (one UI handler and the window's
// events) takes longer. CPU time of the GUI thread per turn, the worst turn of each run, medians of
// several runs; the same road with ordinary texts is printed beside it.
#include "GuiCpu.h"
#include "../CpuMedians.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "Msg/Chat.h"
#include "UI/HeroPick/CWWidgetBubbleMsg.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UILogic.h"
#include "View/ViewChatWindow.h"
#include "View/ViewHeroPickWindow.h"
#include "View/ViewMainWindow.h"
#include "View/ViewMatchWindow.h"
#include "process/chat_mode/ChatModeProcess.h"
#include "process/chat_mode/ChatStateOps.h"

#include <QApplication>
#include <QString>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const double kGoalMs = 100.0;

// The worst turn's CPU time while the GUI thread drains what waits.
double worstTurnNs()
{
    double worst = 0;
    for (;;) {
        const double before = benchutil::threadCpuNs();
        const bool ran = SingletonT<UILogic>::getInstance()->pollOne();
        QApplication::processEvents();
        worst = std::max(worst, benchutil::threadCpuNs() - before);
        if (!ran && SingletonT<UILogic>::getInstance()->linesWaiting() == 0)
            return worst;
    }
}

double whisperFlood(std::size_t bytes)
{
    const std::string body(bytes, 'x');
    boost::thread peer([&] {
        for (int i = 0; i < 100; ++i)
            Msg::Chat::ChatWhisper_Update_Notify("Pest", std::to_string(i) + body, "bench", 0, "bench");
    });
    peer.join();
    return worstTurnNs();
}

// The bubble takes the line as the channel process hands it on, then the window's events run.
double bubbleLine(CWWidgetBubbleMsg& bubble, const std::string& line)
{
    std::string cut = line;
    return benchutil::guiCpuNs([&] {
        process::cutIncomingText(cut);
        bubble.setMsg(QString::fromStdString(cut));
    });
}

void report(const char* what, const std::pair<double, double>& m)
{
    const double ms = m.first / 1e6;
    std::printf("%s: worst turn %8.2f ms (goal <= %.0f ms) %s; ordinary texts %6.2f ms\n", what, ms, kGoalMs,
                ms <= kGoalMs ? "met" : "not met", m.second / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    benchutil::GuiBenchApp gui(argc, argv);
    SingletonT<UILogic>::create();
    UILogic& logic = *SingletonT<UILogic>::getInstance();
    logic.init();
    logic.setUiThreadId(boost::this_thread::get_id());
    LobbyUI* const ui = &createLobbyUI();
    ui->mainForm_.reset(new FrmLobbyMain());
    ui->chatWindowView_.reset(new ViewChatWindow());
    ui->mainWindowView_.reset(new ViewMainWindow());
    ui->matchWindowView_.reset(new ViewMatchWindow());
    ui->heroPickWindowView_.reset(new ViewHeroPickWindow());
    logic.setWindows(ui->chatWindowView_, ui->mainWindowView_, ui->matchWindowView_, ui->heroPickWindowView_);
    ui->mainForm_->show();
    process::ChatModeProcess whispers;
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    chat.accountId = "100";
    chat.users["100"].name = "Me";
    ui->chatWindowView_->showChatPopup();
    ui->chatWindowView_->openBuddyChat("Pest");
    chat.setChatPartner("Pest");
    chat.chatViewOpen = true;
    QApplication::processEvents();

    const char* runsText = std::getenv("FLOOD_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 5);
    std::printf("CPU time of the GUI thread per turn, the worst turn of a run, medians of %d runs\n", runs);
    const auto flood = benchutil::measuredMedians([] { return whisperFlood(59 * 1024); },
                                                  [] { return whisperFlood(30); }, runs);
    report("100 whispers of 59 KB from the open conversation", flood);

    CWWidgetBubbleMsg bubble;
    bubble.show();
    QApplication::processEvents();
    const auto line = benchutil::measuredMedians([&] { return bubbleLine(bubble, std::string(60000, '[')); },
                                                 [&] { return bubbleLine(bubble, "take [Ashwind] mid, I go top"); },
                                                 runs);
    report("a teammate's line of 60,000 '[' in the hero-pick bubble", line);

    ui->mainForm_.reset();
    releaseLobbyUI();
    SingletonT<UILogic>::destroy();
    return 0;
}
