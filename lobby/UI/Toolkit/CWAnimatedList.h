#pragma once
// A horizontal strip of item widgets over a long list of records: one page at a time, smooth
// scrolling by offset or page, magnification near the pointer, a larger selected item, and a
// fixed ring of item widgets re-bound to other records as the strip scrolls. GUI thread.
#include "UI/Toolkit/ButtonExtensionStyle.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CWAnimatedListItem;
class CWButtonExtension;
class QTimer;

// The start of every record the list holds; the caller derives its own record from it.
// An owning list deletes records through the virtual destructor.
struct AnimatedListRecord
{
    explicit AnimatedListRecord(int32_t k = 0) : key(k) {}
    virtual ~AnimatedListRecord() = default;

    int32_t key = 0;
    bool flag = false; // written by CWAnimatedList::updateData
};

struct AnimatedListLayout
{
    int32_t itemWidth = 0;
    int32_t itemHeight = 0;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t viewX = 0;
    int32_t viewY = 0;      // top margin: items are centred at viewY + itemHeight / 2
    int32_t spacing = 0;
    int32_t rowSpacing = 0; // only counts rows
    int32_t previousX = 0;
    int32_t previousY = 0;
    int32_t nextX = 0;
    int32_t nextY = 0;
    bool paged = true;      // the buttons turn whole pages, else move one item
    int32_t widthMode = 1;  // 1: content width = view width; other: from the item width
    ButtonExtensionStyle previousStyle;
    ButtonExtensionStyle nextStyle;
};

class CWAnimatedList : public QWidget
{
    Q_OBJECT

public:
    using ItemFactory = std::function<CWAnimatedListItem*(QWidget* parent)>;

    CWAnimatedList(QWidget* parent, bool ownsRecords);
    ~CWAnimatedList() override;

    // Builds the ring of items made by the factory. A layout without a column or a row (or with
    // item width + spacing <= 0) is refused with an ERROR: the list stays empty and inert.
    void configure(const AnimatedListLayout& layout, const ItemFactory& factory);
    template <class Item>
    void configure(const AnimatedListLayout& layout)
    {
        configure(layout, [](QWidget* parent) -> CWAnimatedListItem* { return new Item(parent); });
    }

    // An owning list deletes its previous records first, so the new ones must all be new.
    void setItems(const std::vector<AnimatedListRecord*>& records);
    void setWidthMode(int mode) { widthMode_ = mode; }
    AnimatedListRecord* itemDataAt(int index) const;
    void updateData(int key, bool flag);
    void refreshItems();
    void refreshIndex(int index);
    void setSelectedIndex(int index);
    void clearSelection() { setSelectedIndex(-1); }
    void selectData(int key);
    void ensureDataVisible(int key);
    void setPageIndex(int page);
    void turnPage(int delta) { setPageIndex(pageIndex_ + delta); }
    void scrollBy(int delta);
    void scrollByAtSpeed(int delta);

    int pageCount() const { return pageCount_; }
    int pageIndex() const { return pageIndex_; }
    int pageOfIndex(int index) const;
    int indexOfKey(int key) const;
    AnimatedListRecord* dataForKey(int key) const;
    AnimatedListRecord* selectedData() const { return itemDataAt(selectedIndex_); }
    CWAnimatedListItem* itemAt(int position) const;

    int selectedIndex() const { return selectedIndex_; }
    int offset() const { return offset_; }
    int pageSize() const { return pageSize_; }
    int itemsPerPage() const { return itemsPerPage_; }
    int ringSize() const { return static_cast<int>(ring_.size()); }
    bool isAnimating() const { return animating_; }
    bool isInert() const { return ring_.empty(); }
    CWButtonExtension* previousButton() const { return previousButton_; }
    CWButtonExtension* nextButton() const { return nextButton_; }
    QWidget* contentWidget() const { return content_; }
    QTimer* frameTimer() const { return frameTimer_; }

signals:
    void selectedItemChangeSignal(int index);
    void clickItemSignal(int index);
    void doubleClickItemSignal(int index);
    void pageIndexChanged(int pageIndex);

public slots:
    void onTick();
    void onClickItem(CWAnimatedListItem* item);
    void onDoubleClickItem(CWAnimatedListItem* item);
    void onClickScrollPre();
    void onClickScrollNext();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The frame timer runs only while a shown list has something to move: a scroll, an item's
    // scale animation, or a pointer that moved over it. Otherwise the list costs no wake-ups.
    void wakeTicks();
    bool needsTicks() const;
    void clearModel();
    void deleteRing();
    void bindAt(int position, int index);
    void relayout();
    void layoutItems();
    void updateButtons();
    void prepareForward();
    void prepareBackward();
    void scrollStep();
    void magnify();
    void moveContent(float x);

    bool ownsRecords_;
    int ringStart_ = 0;
    std::vector<CWAnimatedListItem*> ring_;
    int offset_ = 0;
    int selectedIndex_ = -1;
    std::vector<AnimatedListRecord*> model_;
    std::map<int32_t, int32_t> keyIndex_;
    QWidget* content_ = nullptr;
    QWidget* clip_ = nullptr;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    int pageSize_ = 0;
    int rows_ = 0;
    int itemsPerPage_ = 0;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int viewX_ = 0;
    int viewY_ = 0;
    int spacing_ = 0;
    int rowSpacing_ = 0;
    int widthMode_ = 1;
    QTimer* frameTimer_ = nullptr;
    int pageIndex_ = 0;
    int pageCount_ = 0;
    int lastOffset_ = 0;
    int lastCursorX_ = 0;
    int lastCursorY_ = 0;
    bool hovered_ = false;
    bool animating_ = false;
    int target_ = 0;
    float position_ = 0.0f;
    float speed_ = 0.0f;
    int prepared_ = 0; // +1: the ring is prepared for a forward step, -1: backward, 0: at rest
    bool paged_ = true;
    CWButtonExtension* previousButton_ = nullptr;
    CWButtonExtension* nextButton_ = nullptr;
};
