/*
 * Shows a window of a record vector through a small ring of reused item widgets. At rest, position
 * p of the ring shows record offset_ + p, and ringStart_ says which widget stands at position 0. A
 * scroll only sets target_ and binds the incoming item; the timer ticks then slide content_ inside
 * clip_, and at each item boundary the ring turns by one and offset_ changes by one. The layout
 * has to be configured before records are given, because an empty ring marks the list as inert and
 * most operations then return at once.
 */
#include "UI/Toolkit/CWAnimatedList.h"

#include "UI/Toolkit/CWAnimatedListItem.h"
#include "UI/Toolkit/CWButtonExtension.h"

#include <QCursor>
#include <QEvent>
#include <QPropertyAnimation>
#include <QTimer>

#include <log4cxx/logger.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>

namespace {

log4cxx::LoggerPtr listLogger()
{
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("CWAnimatedList");
    return logger;
}

} // namespace

CWAnimatedList::CWAnimatedList(QWidget* parent, bool ownsRecords) : QWidget(parent), ownsRecords_(ownsRecords)
{
    // Never equal to a real cursor position, so the first pass after entering always runs.
    lastCursorX_ = std::numeric_limits<int>::min();
    lastCursorY_ = std::numeric_limits<int>::min();
    // The items live in content_, which slides inside clip_; whatever lies outside clip_ is cut
    // off.
    clip_ = new QWidget(this);
    content_ = new QWidget(clip_);
    frameTimer_ = new QTimer(this);
    frameTimer_->setInterval(30);
    // Pointer moves over the items reach the list as hover moves, whatever the items accept.
    setAttribute(Qt::WA_Hover);
    previousButton_ = new CWButtonExtension(this);
    previousButton_->hide();
    nextButton_ = new CWButtonExtension(this);
    nextButton_->hide();
    connect(frameTimer_, &QTimer::timeout, this, &CWAnimatedList::onTick);
    connect(previousButton_, &CWButtonExtension::clicked, this, &CWAnimatedList::onClickScrollPre);
    connect(nextButton_, &CWButtonExtension::clicked, this, &CWAnimatedList::onClickScrollNext);
}

CWAnimatedList::~CWAnimatedList()
{
    frameTimer_->stop();
    delete frameTimer_;
    // Deleting child widgets can still send this list events; event() and wakeTicks() test this
    // pointer for null.
    frameTimer_ = nullptr;
    clearModel();
    deleteRing();
    delete previousButton_;
    delete nextButton_;
    delete content_;
    delete clip_;
}

// Records are deleted only by an owning list; otherwise they stay with the caller. The key index
// goes too, since its values are positions in the model.
void CWAnimatedList::clearModel()
{
    if (ownsRecords_)
        for (AnimatedListRecord* record : model_)
            delete record;
    model_.clear();
    keyIndex_.clear();
}

void CWAnimatedList::deleteRing()
{
    // Out of the ring first: deleting the item under the pointer sends this list a leave event,
    // whose handler walks the ring.
    const auto items = std::move(ring_);
    ring_.clear();
    for (CWAnimatedListItem* item : items)
        delete item;
}

void CWAnimatedList::configure(const AnimatedListLayout& layout, const ItemFactory& factory)
{
    // A second configure starts over with an empty model.
    clearModel();
    deleteRing();
    ringStart_ = 0;
    offset_ = 0;
    target_ = 0;
    position_ = 0.0f;
    prepared_ = 0;
    animating_ = false;
    pageIndex_ = 0;
    pageCount_ = 0;
    lastOffset_ = 0;
    selectedIndex_ = -1;

    itemWidth_ = layout.itemWidth;
    itemHeight_ = layout.itemHeight;
    viewWidth_ = layout.viewWidth;
    viewHeight_ = layout.viewHeight;
    viewX_ = layout.viewX;
    viewY_ = layout.viewY;
    spacing_ = layout.spacing;
    rowSpacing_ = layout.rowSpacing;
    paged_ = layout.paged;
    widthMode_ = layout.widthMode;

    const int columnStep = itemWidth_ + spacing_;
    const int rowStep = itemHeight_ + rowSpacing_;
    // A column counts with its spacing, the last one included: items of 100 with spacing 10 give 4
    // columns in a view of 450, but 3 in a view of 430.
    pageSize_ = columnStep > 0 ? viewWidth_ / columnStep : 0;
    rows_ = rowStep > 0 ? viewHeight_ / rowStep : 0;
    if (pageSize_ <= 0 || rows_ <= 0 || !factory) {
        LOG4CXX_ERROR(listLogger(), "layout refused: item " << itemWidth_ << "x" << itemHeight_ << ", spacing "
                                    << spacing_ << "/" << rowSpacing_ << ", view " << viewWidth_ << "x"
                                    << viewHeight_ << " gives " << pageSize_ << " columns and " << rows_
                                    << " rows; the list stays empty");
        pageSize_ = 0;
        rows_ = 0;
        itemsPerPage_ = 0;
        previousButton_->hide();
        nextButton_->hide();
        return;
    }
    itemsPerPage_ = pageSize_ * rows_;

    // There is one column more than the view shows. The spare item at position pageSize_ carries
    // the record that slides in during a scroll, so 4 columns in one row need 5 items.
    const int count = (pageSize_ + 1) * rows_;
    ring_.reserve(count);
    for (int i = 0; i < count; ++i) {
        CWAnimatedListItem* item = factory(content_);
        if (!item) {
            LOG4CXX_ERROR(listLogger(), "the item factory made no item; the list stays empty");
            // Drops the items already made, so that isInert() reports the failed setup.
            deleteRing();
            pageSize_ = 0;
            rows_ = 0;
            itemsPerPage_ = 0;
            return;
        }
        item->initBaseSize();
        item->setBound(false);
        connect(item, &CWAnimatedListItem::clickedSignal, this, &CWAnimatedList::onClickItem);
        // A scale animation resizes the item: the ticks lay the row out again until it ends.
        connect(item->scaleAnimation(), &QAbstractAnimation::stateChanged, this,
                [this](QAbstractAnimation::State now, QAbstractAnimation::State) {
                    if (now == QAbstractAnimation::Running)
                        wakeTicks();
                });
        ring_.push_back(item);
    }

    previousButton_->move(layout.previousX, layout.previousY);
    previousButton_->setup(layout.previousStyle);
    nextButton_->move(layout.nextX, layout.nextY);
    nextButton_->setup(layout.nextStyle);
}

void CWAnimatedList::setItems(const std::vector<AnimatedListRecord*>& records)
{
    if (isInert()) {
        LOG4CXX_ERROR(listLogger(), "records given to a list without a valid layout; nothing shown");
        // Ownership was handed over with the records.
        if (ownsRecords_)
            for (AnimatedListRecord* record : records)
                delete record;
        return;
    }
    clearModel();
    model_ = records;
    for (size_t i = 0; i < model_.size(); ++i)
        if (model_[i])
            keyIndex_.emplace(model_[i]->key, static_cast<int32_t>(i)); // the first index of a key wins

    for (CWAnimatedListItem* item : ring_)
        item->setBound(false);

    // The scroll state returns to the start before relayout() binds from offset_. Selection and
    // page are reset without selectedItemChangeSignal or pageIndexChanged.
    position_ = 0.0f;
    offset_ = 0;
    target_ = 0;
    pageIndex_ = 0;
    ringStart_ = 0;
    selectedIndex_ = -1;
    animating_ = false;
    prepared_ = 0;

    // The clip starts at the top edge and includes the viewY_ margin, so items that grow upwards
    // have room there.
    clip_->move(viewX_, 0);
    clip_->resize(viewWidth_, viewY_ + viewHeight_);
    content_->move(0, content_->y());
    adjustSize();
    relayout();
    content_->adjustSize();
}

AnimatedListRecord* CWAnimatedList::itemDataAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(model_.size()))
        return nullptr;
    return model_[index];
}

// Maps a position in the strip to its widget: with 5 items and ringStart_ 3, position 2 is slot (3
// + 2) % 5 = 0. An empty ring returns null before the modulo could divide by zero.
CWAnimatedListItem* CWAnimatedList::itemAt(int position) const
{
    const int n = ringSize();
    if (position < 0 || position >= n)
        return nullptr;
    return ring_[(ringStart_ + position) % n];
}

int CWAnimatedList::indexOfKey(int key) const
{
    auto it = keyIndex_.find(key);
    return it == keyIndex_.end() ? -1 : it->second;
}

// An unknown key becomes index -1, for which itemDataAt() returns null.
AnimatedListRecord* CWAnimatedList::dataForKey(int key) const
{
    return itemDataAt(indexOfKey(key));
}

int CWAnimatedList::pageOfIndex(int index) const
{
    return pageSize_ > 0 ? index / pageSize_ : 0;
}

// The index is not checked here, so callers must pass one inside the model. Selection belongs to
// the record, not the widget, and is therefore applied anew at each binding.
void CWAnimatedList::bindAt(int position, int index)
{
    CWAnimatedListItem* item = itemAt(position);
    if (!item)
        return;
    item->setData(model_[index]);
    item->setIndex(index);
    item->setBound(true);
    item->setSelected(index == selectedIndex_, true);
}

// Divides by itemsPerPage_, so it needs a valid layout; setItems() makes sure of that. With 10
// records and 4 per page there are 3 pages and lastOffset_ is 8.
void CWAnimatedList::relayout()
{
    const int size = static_cast<int>(model_.size());
    pageCount_ = size / itemsPerPage_ + (size % itemsPerPage_ ? 1 : 0);
    lastOffset_ = (size / itemsPerPage_) * itemsPerPage_;

    int p = 0;
    for (int d = offset_; d < size; ++d) {
        p = d - offset_;
        if (p >= pageSize_)
            break;
        bindAt(p, d);
        ++p;
    }
    // Here p is the number of items just bound: 4 after a full page of 4, or 2 if the model ended
    // after two records. The rest, including the spare, are hidden.
    for (; p < ringSize(); ++p) {
        CWAnimatedListItem* item = itemAt(p);
        item->hide();
        item->move(0, 0);
    }
    layoutItems();
    updateButtons();
    content_->adjustSize();
    repaint();
}

// Centres the row using the items' current scaled widths. Bound items must be contiguous from
// position 0, because both loops stop at the first unbound one.
void CWAnimatedList::layoutItems()
{
    const int n = ringSize();
    float scaledSum = 0.0f;
    float baseSum = 0.0f;
    // Leaves out the last ring position, so that an item sliding in there does not shift the
    // centring of the others.
    for (int p = 0; p <= n - 2; ++p) {
        CWAnimatedListItem* item = itemAt(p);
        if (!item->isBound())
            break;
        scaledSum += item->scaledWidth() + spacing_;
        baseSum += itemWidth_ + spacing_;
    }
    // With 4 items of 100, spacing 10 and a view of 450, mode 1 gives x = (450 - 430) / 2 = 10 and
    // a first centre at 60. In the other modes the width is 60 + 10 + 440 = 510 and x starts at
    // 40; it uses base widths, so magnified items do not change it.
    const float contentWidth =
        widthMode_ == 1 ? static_cast<float>(viewWidth_)
                        : static_cast<float>(static_cast<int>(itemWidth_ * 0.3 * 2 + spacing_ + baseSum));
    float x = (contentWidth - (scaledSum - spacing_)) * 0.5f;
    const float y = itemHeight_ * 0.5f + viewY_;
    for (int p = 0; p < n; ++p) {
        CWAnimatedListItem* item = itemAt(p);
        if (!item->isBound())
            break;
        const int w = item->scaledWidth();
        x += w * 0.5f;
        item->setCenter(x, y);
        x += w * 0.5f + spacing_;
    }
}

// With 10 records and 4 columns, the next button shows at offset 4 (8 < 10) and is hidden at
// offset 8.
void CWAnimatedList::updateButtons()
{
    nextButton_->setVisible(offset_ + pageSize_ < static_cast<int>(model_.size()));
    previousButton_->setVisible(offset_ >= 1);
}

// The widget moves by whole pixels, while position_ keeps the exact value.
void CWAnimatedList::moveContent(float x)
{
    content_->move(static_cast<int>(x), content_->y());
}

void CWAnimatedList::updateData(int key, bool flag)
{
    const int index = indexOfKey(key);
    AnimatedListRecord* record = itemDataAt(index);
    if (!record)
        return;
    // The record is changed even when it is out of view, so a later binding picks up the new flag.
    record->flag = flag;
    for (int p = 0; p < pageSize_; ++p) {
        CWAnimatedListItem* item = itemAt(p);
        if (!item->isBound())
            continue;
        AnimatedListRecord* shown = itemDataAt(item->index());
        if (shown && shown->key == key)
            item->setData(record);
    }
}

void CWAnimatedList::refreshItems()
{
    for (CWAnimatedListItem* item : ring_)
        if (item->isBound() && itemDataAt(item->index()))
            item->setData(model_[item->index()]);
}

// For an index before or beyond the ring, itemAt() returns null and nothing happens.
void CWAnimatedList::refreshIndex(int index)
{
    CWAnimatedListItem* item = itemAt(index - offset_);
    if (item && item->isBound() && itemDataAt(index))
        item->setData(model_[index]);
}

// Index -1 clears the selection. A selected record outside the window gets its look in bindAt()
// when it scrolls in. The new index is stored before the signal, so handlers read the current
// selection.
void CWAnimatedList::setSelectedIndex(int index)
{
    if (index == selectedIndex_)
        return;
    if (selectedIndex_ != -1)
        if (CWAnimatedListItem* old = itemAt(selectedIndex_ - offset_))
            old->setSelected(false, false);
    selectedIndex_ = index;
    if (CWAnimatedListItem* now = itemAt(index - offset_))
        now->setSelected(true, false);
    emit selectedItemChangeSignal(index);
}

// An unknown key gives -1 and so clears the selection.
void CWAnimatedList::selectData(int key)
{
    setSelectedIndex(indexOfKey(key));
}

void CWAnimatedList::ensureDataVisible(int key)
{
    if (isInert())
        return;
    const int index = indexOfKey(key);
    if (offset_ <= index && index <= offset_ + pageSize_ - 1)
        return;
    // For index 9 with 4 columns this is page 2, which starts at offset 8.
    const int page = index / pageSize_;
    if (page != pageIndex_)
        setPageIndex(page);
}

void CWAnimatedList::setPageIndex(int page)
{
    if (isInert())
        return;
    // The upper limit is applied first: with no pages it yields -1, which the second test raises
    // to 0.
    if (page >= pageCount_)
        page = pageCount_ - 1;
    if (page < 0)
        page = 0;
    if (page == pageIndex_)
        return;
    // Measured from the current offset, so a turn made in mid-scroll still aims at the page start.
    // Page 2 of 4 columns from offset 1 gives delta 7 and a speed of 70 pixels per tick; longer
    // ways scroll faster.
    const int delta = pageSize_ * page - offset_;
    pageIndex_ = page;
    speed_ = std::fabs(delta * 10.0f);
    scrollBy(delta);
    emit pageIndexChanged(pageIndex_);
}

// The delta counts from offset_, not from an earlier target: two calls of +1 before the first item
// boundary move one item in all. Sets no speed itself, so the last speed_ applies. While a scroll
// runs only target_ changes, because the ring is already prepared.
void CWAnimatedList::scrollBy(int delta)
{
    if (isInert())
        return;
    target_ = std::max(0, std::min(offset_ + delta, lastOffset_));
    if (target_ != offset_ && !animating_) {
        animating_ = true;
        if (target_ > offset_)
            prepareForward();
        else
            prepareBackward();
    }
    if (animating_)
        wakeTicks();
}

void CWAnimatedList::scrollByAtSpeed(int delta)
{
    speed_ = 10.0f;
    scrollBy(delta);
}

// Binds the spare item to the record just past the page, so that it slides in from the right. If
// there is no such record the spare stays unbound and the place remains empty.
void CWAnimatedList::prepareForward()
{
    position_ = 0.0f;
    moveContent(0.0f);
    if (offset_ + pageSize_ < static_cast<int>(model_.size()))
        bindAt(pageSize_, offset_ + pageSize_);
    layoutItems();
    content_->adjustSize();
    prepared_ = 1;
}

// Needs offset_ of at least 1, which a target below offset_ guarantees. In a one-row ring of 5
// with ringStart_ 0, the spare in slot 4 gets the previous record, and ringStart_ becomes (0 - 1 +
// 5) % 5 = 4, which makes it position 0.
void CWAnimatedList::prepareBackward()
{
    position_ = 0.0f;
    bindAt(pageSize_, offset_ - 1);
    const int n = ringSize();
    ringStart_ = (ringStart_ - 1 + n) % n;
    // Starts one item width plus spacing to the left, -110 for 100 and 10, so the items already
    // shown do not jump when the new one is laid out before them.
    position_ = -static_cast<float>(itemAt(0)->scaledWidth() + spacing_);
    moveContent(position_);
    layoutItems();
    content_->adjustSize();
    prepared_ = -1;
}

// Moves the strip by speed_ pixels. The loop lets one tick cross several items when the step is
// longer than an item.
void CWAnimatedList::scrollStep()
{
    int step = static_cast<int>(speed_);
    if (step < 1)
        return;
    for (;;) {
        if (target_ == offset_) {
            animating_ = false;
            prepared_ = 0;
            return;
        }
        animating_ = true;
        // A target moved behind the scroll takes effect at the next item boundary, where the
        // ring is at rest and can be prepared the other way.
        const int wanted = target_ > offset_ ? 1 : -1;
        if (prepared_ == 0)
            wanted > 0 ? prepareForward() : prepareBackward();

        if (prepared_ > 0) {
            CWAnimatedListItem* first = itemAt(0);
            const float limit = -static_cast<float>(first->scaledWidth() + spacing_);
            position_ -= step;
            if (position_ > limit) {
                moveContent(position_);
                return;
            }
            // The item at position 0 has left the window.
            first->setBound(false);
            ringStart_ = (ringStart_ + 1) % ringSize();
            ++offset_;
            updateButtons();
            if (target_ <= offset_) {
                position_ = 0.0f;
                moveContent(0.0f);
                animating_ = false;
                prepared_ = 0;
                return;
            }
            // Carries the overshoot into the next item: from -90 with step 40 and limit -110 the
            // position becomes -130, which leaves 20. It must be read before prepareForward()
            // resets position_.
            step = static_cast<int>(limit - position_);
            prepareForward();
        } else {
            position_ += step;
            if (position_ < 0.0f) {
                moveContent(position_);
                return;
            }
            --offset_;
            updateButtons();
            // After a backward step the item pushed out on the right becomes the spare again.
            itemAt(pageSize_)->setBound(false);
            if (target_ >= offset_) {
                position_ = 0.0f;
                moveContent(0.0f);
                animating_ = false;
                prepared_ = 0;
                return;
            }
            // Going back, the overshoot is the positive part: -30 plus 40 leaves 10 for the next
            // item.
            step = static_cast<int>(position_);
            prepareBackward();
        }
        if (step <= 0)
            return;
    }
}

void CWAnimatedList::magnify()
{
    if (!hovered_)
        return;
    // A pointer that has not moved since the last pass leaves the factors as they are.
    const QPoint global = QCursor::pos();
    if (global.x() == lastCursorX_ && global.y() == lastCursorY_)
        return;
    lastCursorX_ = global.x();
    lastCursorY_ = global.y();
    const QPoint cursor = content_->mapFromGlobal(global);
    const int n = ringSize();
    for (int p = 0; p < n; ++p) {
        CWAnimatedListItem* item = itemAt(p);
        if (!item->isBound() || item->isLocked())
            continue;
        double factor = 1.0;
        if (cursor.y() >= item->y() && cursor.y() <= item->y() + item->scaledHeight()) {
            const double dx = cursor.x() - item->centerX();
            // The distance is measured in item steps: with a step of 110, a pointer 55 from the
            // centre gives r = 0.5 and a factor of 1.15. The factor is 1.3 at the centre and 1
            // from one full step away.
            double r = std::fabs(dx) / (itemWidth_ + spacing_);
            // The outermost items have no neighbour to take over, so past their outer edge they go
            // straight back to normal size.
            if (p == 0 && dx < -itemWidth_ * 0.5)
                r = 1.0;
            if (p == pageSize_ - 1 && dx > itemWidth_ * 0.5)
                r = 1.0;
            r = std::min(r, 1.0);
            factor = 1.0 + (1.0 - r) * 0.3;
        }
        item->hoverScaleTo(factor);
    }
}

void CWAnimatedList::onTick()
{
    if (!isVisible() || isInert()) {
        frameTimer_->stop();
        return;
    }
    magnify();
    scrollStep();
    // Comes after the scroll step, because a step may turn the ring and reset the content
    // position; the items must take their new places in the same tick.
    layoutItems();
    // The pass that found nothing left to move is the last until something moves again.
    if (!needsTicks())
        frameTimer_->stop();
}

// Does nothing for a hidden list; the Show event calls it again, so a scroll begun or interrupted
// while hidden goes on from there.
void CWAnimatedList::wakeTicks()
{
    if (frameTimer_ && !frameTimer_->isActive() && isVisible() && !isInert())
        frameTimer_->start();
}

bool CWAnimatedList::needsTicks() const
{
    // A scroll without speed never moves (scrollStep waits for one): it needs no ticks until a
    // page turn or a click gives it one, and both wake the timer.
    if (animating_ && speed_ >= 1.0f)
        return true;
    return std::any_of(ring_.begin(), ring_.end(), [](const CWAnimatedListItem* item) {
        return item->scaleAnimation()->state() == QAbstractAnimation::Running;
    });
}

bool CWAnimatedList::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::HoverMove:
        wakeTicks();
        break;
    case QEvent::Hide:
        // Also sent when an ancestor hides: a list on a hidden page does not tick.
        if (frameTimer_)
            frameTimer_->stop();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CWAnimatedList::onClickItem(CWAnimatedListItem* item)
{
    // Only reports the index; the selection does not change here.
    emit clickItemSignal(item->index());
}

void CWAnimatedList::onDoubleClickItem(CWAnimatedListItem* item)
{
    emit doubleClickItemSignal(item->index());
}

void CWAnimatedList::onClickScrollPre()
{
    if (paged_) {
        // A page turn derives its speed from the distance, while a single-item move uses a fixed
        // 10 pixels per tick.
        setPageIndex(pageIndex_ - 1);
    } else {
        speed_ = 10.0f;
        scrollBy(-1);
    }
}

void CWAnimatedList::onClickScrollNext()
{
    if (paged_) {
        setPageIndex(pageIndex_ + 1);
    } else {
        speed_ = 10.0f;
        scrollBy(1);
    }
}

void CWAnimatedList::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    hovered_ = true;
    wakeTicks();
}

void CWAnimatedList::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Must run before hovered_ is cleared, since magnify() returns at once without it. This last
    // pass sets the factors for the pointer's final position.
    magnify();
    hovered_ = false;
}
