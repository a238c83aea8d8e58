#pragma once
// What the icon and messager pages of the decoration store share: the page form, the products
// the page mode admits, the not-owned filter, the sort by the bar's key and a grid of ten portrait
// cards a row, with the frame on the product in use outside the shop. GUI thread.
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"

#include <cstddef>
#include <memory>
#include <vector>

class IProduct;

class DecorationGridPage : public CWidgetProductListBase
{
public:
    static const int kColumns = 10;
    static const int kColumnWidth = 112;
    static const int kRowHeight = 145;

    explicit DecorationGridPage(QWidget* parent = nullptr);
    ~DecorationGridPage() override;

    // Mode 1 offers date, gold and the not-owned box; the collection modes only the date.
    void setMode(int mode) override;

    const DecoratePageForm& form() const { return *ui_; }
    const std::vector<IProduct*>& collected() const { return collected_; }
    const std::vector<IProduct*>& shown() const { return shown_; }

protected:
    // The bar to its first state, the frame back to the page and hidden, the grid empty.
    void clearPage();
    // The products of that type's list the page mode admits, in list order (empty slots skipped).
    void collect(int productType);
    // Shown = collected, only the unowned ones while the box is ticked; then sorted and filled.
    void filterShown();
    // False for the alphabet key (never offered here): nothing sorted, the grid left as it is.
    bool sortShownList();
    void fillCards();
    // Rebuilds the grid from the shown list as it stands (the product in use changed).
    void refillIfCollection();
    void barClicked(size_t event);
    // Shop mode: an unowned product opens the main window's purchase dialog; an owned one nothing.
    void offerInShop(const IProduct* product);

    virtual bool admits(const IProduct* product) const;
    virtual bool inUse(const IProduct* product) const = 0;
    // Every card's click reaches the page here.
    virtual void cardClicked(const IProduct* product) = 0;

    std::unique_ptr<DecoratePageForm> ui_;
    std::vector<IProduct*> collected_;
    std::vector<IProduct*> shown_;
};
