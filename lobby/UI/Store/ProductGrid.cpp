/*
 * Supplies a product page with its steps: a mode test and a search-word test that admit products,
 * a sort that orders the pointers, and a fixed eight-column grid sized from their count. The
 * functions share no state and do not own the products they are given.
 */
#include "UI/Store/ProductGrid.h"

#include "UI/Toolkit/Lists/CWidgetProductListBase.h"
#include "Products/IProduct.h"
#include "UI/Toolkit/CustomizedTableWidget.h"
#include "UI/Toolkit/LobbyHost.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

bool admittedInMode(int pageMode, const IProduct* product)
{
    switch (pageMode) {
    case PageModeAll:
        return product->isFlag3Set();
    case PageModeShop:
        return product->isOnSale();
    case PageModeOwned:
        return product->isOwned();
    case PageModeUsable:
        return product->isFlag3Set() && (product->isPrivilege() || product->isOwned() || product->isFlag4Set());
    default:
        return false;
    }
}

std::vector<std::wstring> splitSearchWords(const QString& text)
{
    static const QRegularExpression separators("\\++");
    std::vector<std::wstring> pieces;
    for (const QString& piece : text.split(separators))
        pieces.push_back(piece.toStdWString());
    return pieces;
}

bool matchesSearchWords(const wchar_t* text, const std::vector<std::wstring>& pieces)
{
    if (pieces.empty())
        return true;
    // A null text reads as empty, so only an empty piece can match it.
    const std::wstring haystack = text ? text : L"";
    return std::any_of(pieces.begin(), pieces.end(),
                       [&haystack](const std::wstring& piece) { return haystack.find(piece) != std::wstring::npos; });
}

int compareBytes(const char* a, const char* b)
{
    return std::strcmp(a ? a : "", b ? b : ""); // strcmp compares as unsigned char
}

int compareNumbers(int a, int b)
{
    // Comparing instead of subtracting keeps far-apart values from overflowing.
    return a < b ? -1 : (a > b ? 1 : 0);
}

void sortProducts(std::vector<IProduct*>& products, const ProductSortKey& key, int order)
{
    if (!key.compare)
        return;
    // With firstOrderDescending set, order 1 gives descending and order 2 ascending; with it
    // clear, order 1 gives ascending and order 2 descending.
    const bool descending = (order == 1) == key.firstOrderDescending;
    std::sort(products.begin(), products.end(), [&key, descending](const IProduct* a, const IProduct* b) {
        int c = key.compare(a, b);
        if (c == 0)
            c = compareNumbers(a->order(), b->order());
        // Both directions compare strictly, so equal products give false, as std::sort requires;
        // negating c < 0 for descending would break that.
        return descending ? c > 0 : c < 0;
    });
}

void sizeProductGrid(CustomizedTableWidget* grid, std::size_t count)
{
    grid->setColumnCount(8);
    // Rounds up: 16 products give 23 / 8 = 2 rows, 17 give 24 / 8 = 3, and none give 0.
    grid->setRowCount(static_cast<int>((count + 7) / 8));
    for (int c = 0; c < 8; ++c)
        grid->setColumnWidth(c, 140);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, 206);
}

void openPurchaseDialog(const IProduct* product, bool checkHeroOwned)
{
    if (LobbyHost* host = LobbyHost::installed())
        host->openPurchaseDialog(product, nullptr, checkHeroOwned);
}
