#pragma once
// The account icon page of the decoration store. In shop mode it sells icons (prices and owned
// marks, a click on an unowned icon opens the purchase dialog); in the other modes it is the
// player's collection: the icon in use framed, a click on an owned icon puts it in use and a click
// on an unowned one buys it in gold at once and then puts it in use. GUI thread.
#include "UI/Store/DecorationGridPage.h"

class CWidgetPortraitStore : public DecorationGridPage
{
    Q_OBJECT
public:
    explicit CWidgetPortraitStore(QWidget* parent = nullptr);
    ~CWidgetPortraitStore() override;

    // Clears the page and asks for the icon store data; the answer reloads a shown page.
    void reset() override;
    void reload() override;

    // Shown icons from the collected ones by the not-owned box, then sorted and filled.
    void applyOwnedFilter();
    // The icon in use changed: a shown collection moves its frame.
    void onIconInUseChanged();
    // Any purchase answer ends the wait of an icon bought from the collection.
    void onPurchaseResult(int result) override;

public slots:
    void onBarClicked(size_t event);
    void onClickProduct(const IProduct* product);

protected:
    bool admits(const IProduct* product) const override;
    bool inUse(const IProduct* product) const override;
    void cardClicked(const IProduct* product) override { onClickProduct(product); }

private:
    // The icon bought from the collection whose answer has not come yet; empty when none: a
    // second click on it (a double click) must not buy it twice.
    std::string buying_;
};
