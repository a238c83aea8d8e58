// Reloading a private-chat conversation into the chat pop-up, offscreen: the chat adapter's
// whole reload (copy of the stored history under the chat state's lock, one formatted line per
// message, the message view refilled) of 1,000 and 10,000 messages, against one insertion of the
// same HTML into the same view (which keeps its newest 200 lines on both sides). Goal: at most 1.5
// times the insertion. CPU time of the GUI thread including the events the view posts, medians of
// several alternating runs.
#include "GuiCpu.h"
#include "../CpuMedians.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "UI/Chat/CWWidgetChatPopup.h"
#include "UI/Window/FrmLobbyMain.h"
#include "View/ViewChatWindow.h"

#include <QApplication>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Conversations as players write them: short names, lines of a few words to a sentence, some
// in Chinese, some with characters that must be escaped.
Data::ChatHistory conversation(int lines)
{
    static const char* const texts[] = {
        "gg", "anyone up for a ranked game tonight?", "我们今晚一起打排位吧", "ok",
        "that last push was close, nice save at the gate", "brb 5 min", "<3 & see you",
        "我先去吃饭，等会儿回来", "which hero are you taking?", "lol",
    };
    Data::ChatHistory history;
    for (int i = 0; i < lines; ++i) {
        Data::UserChatMsg m;
        m.sender = i % 2 ? "Nightfern" : "Me";
        m.time = 1700000000u + uint32_t(i) * 37u;
        m.text = texts[i % (sizeof texts / sizeof *texts)];
        history.push_back(m);
    }
    return history;
}

bool compare(ViewChatWindow& adapter, QTextEdit* view, int lines, int runs)
{
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    chat.strangerHistories["Nightfern"] = conversation(lines);
    chat.setChatPartner("Nightfern");
    const QString html = ViewChatWindow::historyHtml(chat.strangerHistories["Nightfern"]);

    const auto m = benchutil::measuredMedians([&] { return benchutil::guiCpuNs([&] { adapter.reloadChatHistory(); }); },
                                              [&] { return benchutil::guiCpuNs([&] { view->setHtml(html); }); }, runs);
    // The view keeps its newest kMaxViewBlocks lines, whichever side fills it.
    const int kept = std::min(lines, CWWidgetChatPopup::kMaxViewBlocks);
    adapter.reloadChatHistory();
    if (view->document()->blockCount() < kept) {
        std::printf("chat history %d lines: the view holds %d blocks of %d, no comparison\n", lines,
                    view->document()->blockCount(), kept);
        return false;
    }
    const double ratio = m.first / m.second;
    std::printf("chat history reload %5d lines: %8.2f ms, one insertion of the same HTML %8.2f ms, "
                "ratio %.2f (goal <= 1.5) %s\n",
                lines, m.first / 1e6, m.second / 1e6, ratio, ratio <= 1.5 ? "met" : "not met");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchutil::GuiBenchApp gui(argc, argv);
    LobbyUI* const ui = &createLobbyUI();
    ui->mainForm_.reset(new FrmLobbyMain());
    ui->mainForm_->show();
    ViewChatWindow adapter;
    adapter.showChatPopup();
    QTextEdit* view = ui->mainForm_->chatPopup()->textEdit();

    const char* runsText = std::getenv("CHAT_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 7);
    std::printf("CPU time of the GUI thread, medians of %d alternating runs\n", runs);
    bool ok = compare(adapter, view, 1000, runs);
    ok = compare(adapter, view, 10000, runs) && ok;
    ui->mainForm_.reset();
    releaseLobbyUI();
    return ok ? 0 : 1;
}
