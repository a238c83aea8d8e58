// The common button's steady cost, on a private Xvfb display (so the X server's work counts):
// - 60 common buttons with the shine strip (each a 33 ms frame timer that repaints its strip)
//   shown in a 1280 x 730 window, over whole cycles of the strip (near 4 s) of event loop after one
//   untimed cycle, against the same window and loop with
//   no button; the extra CPU time (this process and the X server) as a share of one core
//   (goal: under 2%);
// - the same 60 buttons as the hall has them: each in a styled container, its text on a label
//   over the strip, the layers' opacity effects at rest, against the same containers and labels
//   with no button (goal: at most 3%: each step repaints, through Qt, the label over the band as
//   well; the strip draws the container under it from what Qt last painted there);
// - for information, the floor under both: one plain widget (no lobby code) repainted through Qt
//   at the strip's pace, against the same window without it: what any strip painted through Qt
//   costs before the first of the 60;
// - one hover's style work: the border-image rewrite and style-sheet set of the two layers, and a
//   whole enter/leave pair through the button (reported, no goal).
// Medians over pairs of runs, with and without, the first of a pair alternating. QT_QPA_PLATFORM=offscreen in the environment measures
// without a display; SHINE_PROFILE_SECONDS=n runs the shining window alone for n seconds, for a
// profiler (SHINE_PROFILE_BUTTONS=n: with n buttons in place of 60; SHINE_PROFILE_HALL=1: in the
// hall's form).
#include "../CpuMedians.h"
#include "Sound/SoundManager.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetExtension.h"

#include <benchmark/benchmark.h>

#include "support/XvfbSession.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The lobby plays sounds through SDL; a hover in the benchmark costs its style work only.
class SilentSoundManager : public SoundManager
{
public:
    void playSoundByKey(const std::string&, bool) override {}
};

// Images shaped like the shipped ones: a 136 x 35 button face and a 40-frame shine column.
struct Images
{
    QTemporaryDir dir;
    QString face;
    QString disabled;
    QString shine;

    Images()
    {
        face = dir.filePath("face.png");
        disabled = dir.filePath("face_disabled.png");
        shine = dir.filePath("ok_back.png");
        QImage button(136, 35, QImage::Format_ARGB32);
        button.fill(QColor(40, 90, 160, 230));
        button.save(face);
        button.fill(QColor(90, 90, 90, 200));
        button.save(disabled);
        QImage strip(136, 1400, QImage::Format_ARGB32);
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        for (int frame = 0; frame < 40; ++frame)
            painter.fillRect(frame * 136 / 40, frame * 35, 20, 35, QColor(255, 255, 255, 120));
        painter.end();
        strip.save(shine);
    }
};

// A common button set up as the screens do it, its shine read from the file above in place of
// the resource pack.
void setupShiningButton(CWGeneralButton& button, const Images& images)
{
    button.setupButton(images.face, images.disabled, false);
    ButtonExtensionStyle style = button.style();
    style.sprite->sheetPath = images.shine.toStdString();
    button.setup(style);
}

// A plain widget repainted through Qt at a strip's pace: `frames` steps `interval` ms apart, then
// `pause` ms, over and over; each step repaints where a 4-pixel band was and where it is, less than
// the area a strip's step repaints, so what it costs is a floor.
class PacedWidget : public QWidget
{
public:
    PacedWidget(QWidget* parent, int frames, int interval, int pause)
        : QWidget(parent), frames_(frames), interval_(interval), pause_(pause)
    {
        timer_.setTimerType(Qt::CoarseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const QRect was = band();
            step_ = (step_ + 1) % frames_;
            update(was | band()); // where the band was and where it is
            timer_.start(step_ == frames_ - 1 ? pause_ : interval_);
        });
        timer_.start(interval_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(40, 90, 160));
        painter.fillRect(band(), Qt::white);
    }

private:
    QRect band() const { return QRect(std::min(step_, width() - 1), 0, 4, height()); }

    QTimer timer_;
    int frames_;
    int interval_;
    int pause_;
    int step_ = 0;
};

pid_t displayServer = -1;

// CPU nanoseconds a process has run, all its threads (the scheduler's own count, not clock ticks).
double otherProcessCpuNs(pid_t pid)
{
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
            double ns = 0;
            if (in >> ns)
                total += ns;
        }
        closedir(dir);
    }
    return total;
}

// This process's CPU time and, on a display of our own, the X server's.
double cpuNs()
{
    return benchutil::processCpuNs() + (displayServer > 0 ? otherProcessCpuNs(displayServer) : 0.0);
}

// The X server's part of the last run.
double lastServerNs = 0;

// The worst colour difference, per channel, between what the last run's window showed at its end
// and a whole new paint of it: a fast step that draws other pixels is no saving.
int lastWorstDifference = 0;

int worstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            worst = std::max({worst, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                              std::abs(qBlue(p[x]) - qBlue(q[x]))});
    }
    return worst;
}

// A strip's pace: its frames, the ms between two of them, and the pause after the last.
struct Pace
{
    int frames = 0;
    int interval = 0;
    int pause = 0;
};

// CPU nanoseconds of `seconds` of event loop with `buttons` shining buttons on screen; the
// window's setup and first paint stay outside the timed part. -1 when a strip does not shine.
// In the hall's form (`hall`), each of `places` places is a styled container holding a label with
// the button's text; the first `buttons` of them also hold the button, under the label.
// With `paced` set (and no buttons), the window holds one PacedWidget at that pace instead.
double runLoop(int buttons, double seconds, const Images& images, bool hall = false, int places = 0,
               double settle = 0.0, const Pace* paced = nullptr)
{
    QWidget window;
    window.resize(1280, 730);
    if (paced)
        (new PacedWidget(&window, paced->frames, paced->interval, paced->pause))->setGeometry(20, 20, 136, 35);
    std::vector<std::unique_ptr<CWGeneralButton>> list;
    std::vector<QWidget*> boxes;
    for (int i = 0; i < (hall ? places : 0); ++i) {
        auto* box = new QWidget(&window);
        box->setObjectName("box");
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet("#box { background-color: rgba(20, 24, 36, 200); border: 1px solid #3a3f55; "
                           "border-radius: 3px; }");
        box->setGeometry(14 + (i % 8) * 150, 14 + (i / 8) * 60, 148, 47);
        boxes.push_back(box);
    }
    for (int i = 0; i < buttons; ++i) {
        QWidget* parent = hall ? boxes[std::size_t(i)] : &window;
        auto button = std::make_unique<CWGeneralButton>(parent);
        if (hall)
            button->setGeometry(6, 6, 136, 35);
        else
            button->setGeometry(20 + (i % 8) * 150, 20 + (i / 8) * 60, 136, 35);
        setupShiningButton(*button, images);
        if (!button->sprite() || !button->sprite()->isLoaded() || !button->sprite()->isRunning())
            return -1;
        list.push_back(std::move(button));
    }
    for (QWidget* box : boxes) {
        // The text over the strip, as the hall's buttons carry it: the label paints above it.
        auto* label = new QLabel(QString::fromUtf8("\xE7\xA1\xAE\xE5\xAE\x9A"), box);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet("color: #f0e2c0; font: 14px;");
        label->setGeometry(6, 6, 136, 35);
        label->raise();
    }
    window.show();
    // Mapped and painted once before the clock starts.
    for (int i = 0; i < 200 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    if (settle > 0) {
        // The same event loop, untimed, on both sides: the X server's work for the new window and
        // the strips' first cycle (their frames composed once per look) end before the clock starts.
        QEventLoop warm;
        QTimer::singleShot(static_cast<int>(settle * 1000), &warm, &QEventLoop::quit);
        warm.exec();
    }
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    const double before = cpuNs();
    const double serverBefore = displayServer > 0 ? otherProcessCpuNs(displayServer) : 0.0;
    loop.exec();
    lastServerNs = (displayServer > 0 ? otherProcessCpuNs(displayServer) : 0.0) - serverBefore;
    const double spent = cpuNs() - before;
    lastWorstDifference = worstDifference(
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32),
        window.grab().toImage().convertToFormat(QImage::Format_RGB32));
    list.clear(); // before their containers go with the window
    return spent;
}

// Runs of a screen with and without what is measured, in pairs, which of them first alternating
// from pair to pair, after one of each to warm up; the extra load is the median of the pairs'
// differences: the load of the cores beside moves both runs of a pair alike, where the two sides'
// own medians may come from runs apart.
struct Pairs
{
    std::vector<double> with, without, extra, serverWith, serverWithout;
};

Pairs runPairs(const std::function<double()>& withIt, const std::function<double()>& withoutIt, int runs)
{
    Pairs pairs;
    withoutIt();
    for (int r = 0; r < runs; ++r) {
        double a = 0, b = 0, serverA = 0, serverB = 0;
        if (r % 2 == 0) {
            a = withIt();
            serverA = lastServerNs;
            b = withoutIt();
            serverB = lastServerNs;
        } else {
            b = withoutIt();
            serverB = lastServerNs;
            a = withIt();
            serverA = lastServerNs;
        }
        pairs.with.push_back(a);
        pairs.without.push_back(b);
        pairs.extra.push_back(a - b);
        pairs.serverWith.push_back(serverA);
        pairs.serverWithout.push_back(serverB);
    }
    return pairs;
}

int benchRuns()
{
    const char* runsText = std::getenv("TOOLKIT_BENCH_RUNS");
    return std::max(1, runsText ? std::atoi(runsText) : 9);
}

// The strip's pace, as the common button sets it up.
Pace stripPace(const Images& images)
{
    Pace pace{40, 33, 600};
    CWGeneralButton probe;
    setupShiningButton(probe, images);
    if (const ButtonSpriteStyle* sprite = probe.style().sprite)
        pace = Pace{sprite->frameCount, sprite->frameInterval, sprite->pause};
    return pace;
}

// Whole cycles of the strip (its frames and the pause after them), near 4 s: the window then
// holds the same frames whatever the phase the strips start at against the clock, where 2 s held
// another part of a pause or of the frames each run; over one cycle the pairs' differences still
// spread over a point, two halve what the load of the cores beside adds to a pair.
double stripCycle(const Pace& pace)
{
    const int ms = pace.frames * pace.interval + std::max(0, pace.pause - pace.interval);
    return ms > 0 ? ms / 1000.0 : 2.0;
}

// One scene: 60 buttons against the same screen without them. `what` names it in the lines.
bool shineScene(const Images& images, const char* what, bool hall)
{
    const double goal = hall ? 3.0 : 2.0; // % of one core
    const int runs = benchRuns();
    const double cycle = stripCycle(stripPace(images));
    const double seconds = std::max(1.0, std::round(4.0 / cycle)) * cycle;
    const double settle = cycle; // one cycle runs untimed first
    const int places = hall ? 60 : 0;
    int worst = 0;
    const auto withButtons = [&] {
        const double ns = runLoop(60, seconds, images, hall, places, settle);
        worst = std::max(worst, lastWorstDifference);
        return ns;
    };
    const auto withoutButtons = [&] { return runLoop(0, seconds, images, hall, places, settle); };
    if (withButtons() < 0) {
        std::printf("shine: the strip did not load or does not run: no comparison\n");
        return false;
    }
    const Pairs pairs = runPairs(withButtons, withoutButtons, runs);
    const double share = benchutil::median(pairs.extra) / (seconds * 1e9) * 100.0;
    std::vector<double> sorted = pairs.extra;
    std::sort(sorted.begin(), sorted.end());
    const auto shareOf = [&](double ns) { return ns / (seconds * 1e9) * 100.0; };
    std::printf("shine, %s: 60 buttons %.1f ms CPU, the screen without them %.1f ms CPU over %.2f s of event loop "
                "(%s, medians of %d alternating pairs of runs)\n",
                what, benchutil::median(pairs.with) / 1e6, benchutil::median(pairs.without) / 1e6, seconds,
                displayServer > 0 ? "this process and the X server" : "process CPU time, offscreen", runs);
    if (displayServer > 0)
        std::printf("shine, %s: of which the X server: 60 buttons %.1f ms, without them %.1f ms (medians)\n", what,
                    benchutil::median(pairs.serverWith) / 1e6, benchutil::median(pairs.serverWithout) / 1e6);
    std::printf("shine, %s: the shining window against a whole new paint of it, worst difference %d "
                "(goal 0) %s\n",
                what, worst, worst == 0 ? "met" : "not met");
    std::printf("shine, %s: the pairs' differences from %.2f%% to %.2f%%, middle half %.2f%% to %.2f%% (information)\n",
                what, shareOf(sorted.front()), shareOf(sorted.back()), shareOf(sorted[sorted.size() / 4]),
                shareOf(sorted[(sorted.size() * 3) / 4]));
    std::printf("shine, %s: extra load %.2f%% of one core, median of the pairs' differences (goal %s %.0f%%) %s\n",
                what, share, hall ? "at most" : "under", goal, (hall ? share <= goal : share < goal) ? "met" : "not met");
    return true;
}

// What one plain widget repainted through Qt at the strip's pace costs, no lobby code in it: each
// repaint goes through the window's backing store and the display, whatever paints it.
void paceFloor(const Images& images)
{
    const Pace pace = stripPace(images);
    const double cycle = stripCycle(pace);
    const double seconds = std::max(1.0, std::round(4.0 / cycle)) * cycle;
    const int runs = benchRuns();
    const Pairs pairs = runPairs([&] { return runLoop(0, seconds, images, false, 0, cycle, &pace); },
                                 [&] { return runLoop(0, seconds, images, false, 0, cycle); }, runs);
    std::printf("shine, floor: one plain widget repainted through Qt at the strip's pace (%d steps %d ms apart, "
                "then %d ms): %.2f%% of one core, of which the X server %.2f%%, medians of %d alternating pairs "
                "(information)\n",
                pace.frames, pace.interval, pace.pause, benchutil::median(pairs.extra) / (seconds * 1e9) * 100.0,
                benchutil::median(pairs.serverWith) / (seconds * 1e9) * 100.0, runs);
}

bool shineLoad(const Images& images)
{
    paceFloor(images);
    const bool plain = shineScene(images, "plain window", false);
    return shineScene(images, "as in the hall (styled container, label over the strip)", true) && plain;
}

Images* sharedImages = nullptr;

// One hover's style work per iteration: both layers get a new border image (hover and normal in
// turn, so every set changes the sheet).
void BM_HoverStyleRewrite(benchmark::State& state)
{
    QWidget window;
    CWGeneralButton button(&window);
    button.setGeometry(20, 20, 136, 35);
    button.setupButton(sharedImages->face, sharedImages->disabled, true);
    window.show();
    CWWidgetExtension* layers[] = {button.firstLayer(), button.secondLayer()};
    const std::string hover = sharedImages->disabled.toStdString();
    const std::string normal = sharedImages->face.toStdString();
    bool toHover = true;
    for (auto _ : state) {
        for (CWWidgetExtension* layer : layers)
            layer->setBorderImage(toHover ? hover : normal);
        toHover = !toHover;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HoverStyleRewrite)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same through the button: the enter event with its images, sound call and the start of the
// two animations.
void BM_HoverEnterLeave(benchmark::State& state)
{
    QWidget window;
    CWGeneralButton button(&window);
    button.setGeometry(20, 20, 136, 35);
    button.setupButton(sharedImages->face, sharedImages->disabled, true);
    window.show();
    for (auto _ : state) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HoverEnterLeave)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<XvfbSession> xvfb;
    if (!std::getenv("QT_QPA_PLATFORM")) {
        xvfb = std::make_unique<XvfbSession>(1440, 900);
        if (xvfb->up()) {
            const std::string display = xvfb->displayEnv();
            setenv("DISPLAY", display.substr(display.find('=') + 1).c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            displayServer = xvfb->serverPid();
        } else {
            std::printf("shine: %s, measured offscreen\n", xvfb->why().c_str());
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
    }
    QApplication app(argc, argv);
    SoundManager::replaceInstance(new SilentSoundManager);
    Images images;
    sharedImages = &images;
    if (const char* hold = std::getenv("SHINE_PROFILE_SECONDS")) {
        // One long run of the shining window alone, for a profiler (after 2 s untimed).
        const char* count = std::getenv("SHINE_PROFILE_BUTTONS");
        const bool hall = std::getenv("SHINE_PROFILE_HALL") != nullptr;
        const double total = runLoop(count ? std::atoi(count) : 60, std::atof(hold), images, hall, 60, 2.0);
        std::printf("shine: %.1f ms CPU, of which the X server %.1f ms\n", total / 1e6, lastServerNs / 1e6);
        return 0;
    }
    if (!shineLoad(images))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
