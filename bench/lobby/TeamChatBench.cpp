// The team chat box keeps its newest CWWidgetTeamChat::kMaxLines lines: a line appended to a full
// box (10,000 lines sent, the oldest dropped) against a line appended to a box that holds just
// more lines than it shows, so it scrolls and repaints what it shows too: what the kept history
// itself costs. Goal: at most 2 times that box. CPU time of the GUI thread including the events the
// view posts (its repaint), medians of alternating runs of kBatch appends each, offscreen. Printed
// beside it, without a goal: the full box against an empty box, which paints a single line and
// does not scroll, so it measures the lines a view shows as much as the history.
#include "GuiCpu.h"
#include "../CpuMedians.h"
#include "DataPool/LogicState.h"
#include "UI/TMM/CWWidgetTeamChat.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

const char* const kTexts[] = {
    "gg", "anyone up for a ranked game tonight?", "我们今晚一起打排位吧", "ok",
    "that last push was close, nice save at the gate", "brb 5 min", "<3 & see you", "lol",
};
const std::string kPrefix = "<font color=\"#7d7e89\">Nightfern</font>";

const int kBatch = 20;

// CPU time of kBatch appends to box, each after prepare (not timed).
double batch(CWWidgetTeamChat& box, int& n, const std::function<void()>& prepare)
{
    double spent = 0;
    for (int i = 0; i < kBatch; ++i) {
        prepare();
        spent += benchutil::guiCpuNs([&] { box.appendMessage(kPrefix, "21:08", kTexts[n++ % 8]); });
    }
    return spent / kBatch;
}

} // namespace

int main(int argc, char** argv)
{
    benchutil::GuiBenchApp gui(argc, argv);
    CWWidgetTeamChat full;
    CWWidgetTeamChat empty;
    CWWidgetTeamChat scrolling;
    full.show();
    empty.show();
    scrolling.show();
    const int lines = 10000;
    for (int i = 0; i < lines; ++i)
        full.appendMessage(kPrefix, "21:07", kTexts[i % 8]);
    // More lines than the box shows (about six), far fewer than it keeps.
    const int scrollingLines = 12;
    const auto refill = [&] {
        scrolling.clear();
        for (int i = 0; i < scrollingLines - 1; ++i)
            scrolling.appendMessage(kPrefix, "21:07", kTexts[i % 8]);
    };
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
    const auto m = benchutil::measuredMedians([&] { return batch(full, n, [] {}); },
                                              [&] { return batch(empty, n, [&] { empty.clear(); }); }, runs);
    const auto s = benchutil::measuredMedians([&] { return batch(full, n, [] {}); },
                                              [&] { return batch(scrolling, n, refill); }, runs);
    const int held = full.form().area->document()->blockCount();
    const double ratio = m.first / m.second;
    std::printf("CPU time of the GUI thread per append, medians of %d alternating runs of %d appends\n", runs, kBatch);
    const double scrollRatio = s.first / s.second;
    std::printf("team chat append to a full box (%d lines sent, %d kept): %8.3f ms, to a box of %d lines that "
                "scrolls too %8.3f ms, ratio %.2f (goal <= 2) %s\n",
                lines, held, s.first / 1e6, scrollingLines, s.second / 1e6, scrollRatio,
                scrollRatio <= 2.0 ? "met" : "not met");
    std::printf("team chat append to a full box %8.3f ms, to an empty box that shows one line %8.3f ms, "
                "ratio %.2f (information)\n",
                m.first / 1e6, m.second / 1e6, ratio);
    return held == CWWidgetTeamChat::kMaxLines ? 0 : 1;
}
