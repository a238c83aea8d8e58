#pragma once
// The base of every page that lists products: one calling protocol for the containers (mode,
// reset, reload, shown) and a refresh of a shown page when the store data change or a purchase
// succeeds.
#include <QWidget>

#include <boost/signals2/trackable.hpp>

class CustomizedTableWidget;
class CWWidgetSortBar;
class QLabel;

// What a product list page lists.
enum PageMode
{
    PageModeAll = 0,    // every enabled product
    PageModeShop = 1,   // products on sale, prices shown, a click buys
    PageModeOwned = 2,
    PageModeUsable = 3  // enabled, and privilege, owned or granted
};

// GUI thread: both signals it listens to are emitted there.
class CWidgetProductListBase : public QWidget, public boost::signals2::trackable
{
public:
    explicit CWidgetProductListBase(QWidget* parent = nullptr);
    ~CWidgetProductListBase() override;

    virtual void refreshIfShown();
    // -1 is a failed purchase; anything else reloads a shown page.
    virtual void onPurchaseResult(int result);
    virtual void setMode(int mode);
    virtual void reset() = 0;
    virtual void reload() = 0;
    virtual bool isShown() const;

    int mode() const { return mode_; }

protected:
    int mode_ = PageModeAll;
};

// The form the decoration store's tab pages share.
struct DecoratePageForm
{
    QWidget* widget = nullptr;
    CustomizedTableWidget* tab = nullptr;
    CWWidgetSortBar* bar = nullptr;
    QLabel* selectedFrame = nullptr;

    void setupUi(QWidget* page);
};

// The look every product grid of the store shares: no focus, frame, editing, drag or grid lines,
// per-pixel scrolling, hidden headers, transparent items.
void setupProductGrid(CustomizedTableWidget* grid);
