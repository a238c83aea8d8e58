#pragma once
// The store window: four tabs over one page area (recommendations, heroes, skins, decorations)
// and the player's wallet. Pages are made on first use and kept for the shop's life; the main
// window's menu layer shows the shop as its page 0.
#include <QWidget>

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CWSimpleButton;
class CWWidgetDecorateStore;
class CWWidgetHeroStore;
class CWWidgetPrice;
class CWWidgetRecommendation;
class CWWidgetSkinStore;
class QLabel;
class QRadioButton;

// One place a store page lives in: made by the getter on first use, owned by the slot's holder.
// The shop holds four.
struct ShopPageSlot
{
    int32_t x = 0;
    int32_t y = 0;
    QWidget* page = nullptr;
    QWidget* parent = nullptr;

    ShopPageSlot() = default;
    ShopPageSlot(int32_t px, int32_t py, QWidget* host) : x(px), y(py), parent(host) {}

    CWWidgetRecommendation* getRecommendationPage();
    CWWidgetHeroStore* getHeroStorePage();
    CWWidgetSkinStore* getSkinStorePage();
    // The decoration store as a widget; getDecorateStore gives it with its type.
    QWidget* getDecorateStorePage();
    CWWidgetDecorateStore* getDecorateStore();

private:
    void place(QWidget* made);
};

// GUI thread.
class CWWidgetShop : public QWidget
{
    Q_OBJECT
public:
    enum ShopPage
    {
        PageNone = 0,
        PageRecommendation = 1,
        PageHeroStore = 2,
        PageSkinStore = 3,
        PageDecorateStore = 4
    };

    struct ShopForm
    {
        QWidget* allonit;
        QWidget* btnsonit;
        CWWidgetPrice* wallet;
        QWidget* btns;
        QRadioButton* pbtn[6];
        QLabel* label;
        CWSimpleButton* closeBtn;
    };

    explicit CWWidgetShop(QWidget* parent = nullptr);
    ~CWWidgetShop() override;

    // Called by the menu layer each time the shop opens.
    void showFirstPage();
    void setVisible(bool visible) override;
    void onBalanceChanged();

    int currentPage() const { return currentPage_; }
    // The slot of page 1 to 4.
    ShopPageSlot& pageSlot(int page) { return slots_[page - 1]; }
    const ShopForm& form() const { return *ui_; }

public slots:
    void heroRecommendation(std::vector<std::string>& keys);
    void skinRecommendation(std::vector<std::string>& codes);
    void showPage1();
    void showPage2();
    void showPage3();
    void showPage4();
    void showPage5();

private:
    void hideCurrentPage();
    // The page of page 1 to 4 through its getter (null while not built).
    QWidget* pageOf(int page);
    void showRecommendation();

    int32_t currentPage_ = PageNone;
    ShopPageSlot slots_[4];
    std::unique_ptr<ShopForm> ui_;
    // Scoped to the shop: a destroyed shop is never called by the store.
    boost::signals2::scoped_connection balance_;
};
