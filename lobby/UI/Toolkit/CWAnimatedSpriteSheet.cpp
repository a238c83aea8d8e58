#include "UI/Toolkit/CWAnimatedSpriteSheet.h"

#include "UI/Toolkit/WidgetClock.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

// Screens hold dozens of animated sheets with the same interval: one coarse timer per interval
// steps them all in one pass, so their repaints land in one paint of the window rather than one
// each, and the event loop handles one timer instead of dozens. A sheet's frames follow its own
// clock, so sharing the tick changes no frame it shows.
class SheetTicker : public QObject
{
public:
    // Made on first use, owned by the application; null once the application has gone.
    static SheetTicker* instance(bool create = true)
    {
        static QPointer<SheetTicker> ticker;
        if (!ticker && create)
            ticker = new SheetTicker(QCoreApplication::instance());
        return ticker;
    }

    int add(CWAnimatedSpriteSheet* sheet, int interval)
    {
        Group& group = groups_[interval];
        group.sheets.push_back(sheet);
        // A newcomer is due within one interval, whatever the group was waiting for.
        if (!group.timer.isActive() || group.waiting != interval) {
            group.timer.start(interval, Qt::CoarseTimer, this);
            group.waiting = interval;
        }
        return group.timer.timerId();
    }

    // The group's timer now, -1 when it has none.
    int timerIdFor(int interval) const
    {
        auto found = groups_.find(interval);
        return found == groups_.end() || !found->second.timer.isActive() ? -1 : found->second.timer.timerId();
    }

    void remove(CWAnimatedSpriteSheet* sheet, int interval)
    {
        auto found = groups_.find(interval);
        if (found == groups_.end())
            return;
        auto& sheets = found->second.sheets;
        auto at = std::find(sheets.begin(), sheets.end(), sheet);
        if (at == sheets.end())
            return;
        // Cleared rather than erased while a tick walks the list.
        if (stepping_)
            *at = nullptr;
        else
            sheets.erase(at);
        if (std::none_of(sheets.begin(), sheets.end(), [](auto* s) { return s != nullptr; }))
            found->second.timer.stop();
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        for (auto& [interval, group] : groups_) {
            if (group.timer.timerId() != event->timerId())
                continue;
            stepping_ = true;
            // The frames this tick changes are repainted together, once per window.
            std::optional<CWSpriteSheet::RepaintBatch> batch(std::in_place);
            // Index walk: a step may start another sheet, which appends to the list.
            for (std::size_t i = 0; i < group.sheets.size(); ++i) {
                if (group.sheets[i])
                    group.sheets[i]->step();
            }
            // Still stepping while it paints: a sprite that hides itself then only clears its entry.
            batch.reset();
            stepping_ = false;
            group.sheets.erase(std::remove(group.sheets.begin(), group.sheets.end(), nullptr), group.sheets.end());
            if (group.sheets.empty()) {
                group.timer.stop();
                return;
            }
            // During a rest, or while the next frames draw the same pixels, nothing changes on
            // screen for a while: the next tick waits for the first sheet whose picture changes,
            // rather than waking the program every interval for nothing. No wait is shorter than
            // the interval: the first sheet whose picture changes within one settles it, and the
            // sheets after it are not looked ahead (while they step, that is the first sheet).
            int wait = std::numeric_limits<int>::max();
            for (CWAnimatedSpriteSheet* sheet : group.sheets) {
                wait = std::min(wait, sheet->msUntilChange());
                if (wait <= interval)
                    break;
            }
            wait = std::max(wait, interval);
            if (wait != group.waiting) {
                // A longer wait ends on its frame: a coarse timer may end it early, which costs a
                // tick that finds nothing due and a second one.
                group.timer.start(wait, wait > interval ? Qt::PreciseTimer : Qt::CoarseTimer, this);
                group.waiting = wait;
            }
            return;
        }
    }

private:
    using QObject::QObject;

    struct Group
    {
        QBasicTimer timer;
        int waiting = 0; // the timer's current period
        std::vector<CWAnimatedSpriteSheet*> sheets;
    };
    std::map<int, Group> groups_;
    bool stepping_ = false;
};

} // namespace

CWAnimatedSpriteSheet::CWAnimatedSpriteSheet(QWidget* parent)
    : CWSpriteSheet(parent), clock_(systemWidgetClock())
{
}

CWAnimatedSpriteSheet::~CWAnimatedSpriteSheet()
{
    stop();
}

void CWAnimatedSpriteSheet::setClock(std::shared_ptr<IWidgetClock> clock)
{
    clock_ = clock ? std::move(clock) : systemWidgetClock();
    // Readings of the old clock mean nothing to the new one.
    if (isRunning())
        start();
    else
        clockStarted_ = false;
}

int CWAnimatedSpriteSheet::clockReading() const
{
    return clockStarted_ ? static_cast<int>(clock_->nowMs() - clockStart_) : 0;
}

void CWAnimatedSpriteSheet::setFrameInterval(int ms)
{
    frameInterval_ = ms;
    if (ms <= 0)
        stop();
}

void CWAnimatedSpriteSheet::setSlowInterval(int ms)
{
    slowInterval_ = ms;
}

void CWAnimatedSpriteSheet::start()
{
    // -1 means "not animated"; 0 or below would make the catch-up loop never end.
    if (frameInterval_ <= 0)
        return;
    stop();
    clockStart_ = clock_->nowMs();
    clockStarted_ = true;
    lastStep_ = clockReading();
    running_ = true;
    if (isVisible())
        joinTicker();
}

void CWAnimatedSpriteSheet::stop()
{
    leaveTicker();
    running_ = false;
}

void CWAnimatedSpriteSheet::joinTicker()
{
    if (timerId_ != -1)
        return;
    tickInterval_ = frameInterval_;
    timerId_ = SheetTicker::instance()->add(this, tickInterval_);
}

void CWAnimatedSpriteSheet::leaveTicker()
{
    if (timerId_ != -1) {
        if (SheetTicker* ticker = SheetTicker::instance(false))
            ticker->remove(this, tickInterval_);
    }
    timerId_ = -1;
}

bool CWAnimatedSpriteSheet::event(QEvent* event)
{
    // Also sent when an ancestor is shown or hidden: a sheet on a hidden page does not tick.
    if (event->type() == QEvent::Show && running_)
        joinTicker();
    else if (event->type() == QEvent::Hide)
        leaveTicker();
    return CWSpriteSheet::event(event);
}

int CWAnimatedSpriteSheet::timerId() const
{
    if (timerId_ == -1)
        return -1;
    SheetTicker* ticker = SheetTicker::instance(false);
    return ticker ? ticker->timerIdFor(tickInterval_) : -1;
}

int CWAnimatedSpriteSheet::msUntilDue() const
{
    if (frameInterval_ <= 0)
        return std::numeric_limits<int>::max();
    const int need = slowInterval_ > frameInterval_ && restPending_ ? slowInterval_ : frameInterval_;
    return std::max(0, need - (clockReading() - lastStep_));
}

int CWAnimatedSpriteSheet::msUntilChange()
{
    int wait = msUntilDue();
    const int count = lastFrame() - firstFrame() + 1;
    if (wait == std::numeric_limits<int>::max() || count <= 1)
        return wait;
    // Steps as step() takes them, one frame at a time, until one changes the picture; a cycle
    // that changes nothing ends the look-ahead (its next turn is looked at then).
    const bool rests = slowInterval_ > frameInterval_;
    int frame = currentFrame();
    for (int n = 0; n < count; ++n) {
        const int next = (frame + 1) % count;
        if (!looksAlike(frame, next))
            return wait;
        const bool restAfter = rests && next < frame;
        frame = next;
        wait += restAfter ? slowInterval_ : frameInterval_;
    }
    return wait;
}

void CWAnimatedSpriteSheet::framesChanged()
{
    // The picture ahead is not what the shared timer waits for any more.
    if (timerId_ != -1) {
        leaveTicker();
        joinTicker();
    }
}

void CWAnimatedSpriteSheet::timerEvent(QTimerEvent*)
{
    step();
}

void CWAnimatedSpriteSheet::step()
{
    if (frameInterval_ <= 0)
        return;
    const int now = clockReading();
    int elapsed = now - lastStep_;
    const int before = currentFrame();
    const int count = std::max(1, lastFrame() - firstFrame() + 1);
    const bool rests = slowInterval_ > frameInterval_;
    // Frame by frame as a tick at every interval would have shown them, the rest after each wrap
    // included: a late tick (after a hidden spell, or one the shared timer slept through because
    // the frames looked alike) lands where the regular ticks would have.
    const qint64 cycle = qint64(count) * frameInterval_ + (rests ? slowInterval_ - frameInterval_ : 0);
    int frame = before;
    bool rest = restPending_;
    if (elapsed > 2 * cycle + qint64(count) * frameInterval_) {
        // Whole cycles change nothing once the sheet is on its loop; the first frame before its
        // first rest is not, and a first cycle without a rest before it brings it there.
        if (rests && frame == 0 && !rest) {
            elapsed -= count * frameInterval_;
            rest = true;
        }
        elapsed -= int((elapsed / cycle - 1) * cycle);
    }
    for (;;) {
        const int need = rests && rest ? slowInterval_ : frameInterval_;
        if (elapsed < need)
            break;
        elapsed -= need;
        const int next = (frame + 1) % count;
        rest = next < frame;
        frame = next;
    }
    // A tick that came before the next frame was due leaves the picture as it is.
    if (frame != before)
        setFrame(frame);
    restPending_ = rest;
    lastStep_ = now - elapsed;
}
