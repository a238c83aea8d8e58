#pragma once
// The messager page of the decoration store. In shop mode it sells messagers (prices and owned
// marks, a click on an unowned one opens the purchase dialog); in the other modes the messager in
// use is framed and a click asks the chat server to switch to the clicked one. GUI thread.
#include "UI/Store/DecorationGridPage.h"

#include <cstdint>

class CWidgetMessagerStore : public DecorationGridPage
{
    Q_OBJECT
public:
    explicit CWidgetMessagerStore(QWidget* parent = nullptr);
    ~CWidgetMessagerStore() override;

    // Clears the page and asks for all goods of the player; the answer reloads a shown page.
    void reset() override;
    void reload() override;

    // Shown messagers from the admitted ones by the not-owned box, then sorted and filled.
    void applyFilters();
    // The messager in use changed: a shown collection moves its frame.
    void onMessagerChanged();

    // The id read as a number; an id that is not one is 0.
    static uint32_t numberOf(const IProduct* messager);

public slots:
    void onBarClicked(size_t event);
    void onClickProduct(const IProduct* product);

protected:
    bool inUse(const IProduct* product) const override;
    void cardClicked(const IProduct* product) override { onClickProduct(product); }
};
