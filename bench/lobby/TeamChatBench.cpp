// The team chat box keeps every line: one line appended to a box that holds 10,000 lines against
// one line appended to an empty box. Goal: at most 2 times the empty box. CPU time of the GUI
// thread including the events the view posts, medians of several alternating runs, offscreen.
#include "GuiCpu.h"
#include "../CpuMedians.h"
#include "DataPool/LogicState.h"
#include "UI/TMM/CWWidgetTeamChat.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kTexts[] = {
    "gg", "anyone up for a ranked game tonight?", "我们今晚一起打排位吧", "ok",
    "that last push was close, nice save at the gate", "brb 5 min", "<3 & see you", "lol",
};
const std::string kPrefix = "<font color=\"#7d7e89\">Nightfern</font>";

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    DataPool::LogicState::allocateRecords();
    CWWidgetTeamChat full;
    CWWidgetTeamChat empty;
    full.show();
    empty.show();
    const int lines = 10000;
    for (int i = 0; i < lines; ++i)
        full.appendMessage(kPrefix, "21:07", kTexts[i % 8]);
    QApplication::processEvents();
    if (const char* appends = std::getenv("TEAMCHAT_PROFILE_APPENDS")) {
        // For a profiler: the full box's appends alone, after a mark on standard error.
        std::fprintf(stderr, "appending\n");
        for (int i = 0, n = std::atoi(appends); i < n; ++i)
            benchutil::guiCpuNs([&] { full.appendMessage(kPrefix, "21:08", kTexts[i % 8]); });
        return 0;
    }

    const char* runsText = std::getenv("TEAMCHAT_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 15);
    int n = 0;
    const auto m = benchutil::measuredMedians(
        [&] { return benchutil::guiCpuNs([&] { full.appendMessage(kPrefix, "21:08", kTexts[n++ % 8]); }); },
        [&] {
            empty.clear();
            return benchutil::guiCpuNs([&] { empty.appendMessage(kPrefix, "21:08", kTexts[n++ % 8]); });
        },
        runs);
    const int held = full.form().area->document()->blockCount();
    const double ratio = m.first / m.second;
    std::printf("CPU time of the GUI thread, medians of %d alternating runs\n", runs);
    std::printf("team chat append to %d lines: %8.3f ms, to an empty box %8.3f ms, ratio %.2f (goal <= 2) %s\n",
                held, m.first / 1e6, m.second / 1e6, ratio, ratio <= 2.0 ? "met" : "not met");
    return held > lines ? 0 : 1;
}
