#pragma once
// What the hero and skin grids share: the search words of the sort bar, the sort by the bar's key
// and order, the grid's size and the way to the main window's purchase dialog. GUI thread.
#include <QString>

#include <functional>
#include <string>
#include <vector>

class CustomizedTableWidget;
class QWidget;
class IProduct;

// Whether a page in that mode (PageMode) lists the product: 0 enabled, 1 on sale, 2 owned, 3
// enabled and privilege, owned or granted; other modes list nothing.
bool admittedInMode(int pageMode, const IProduct* product);

// The search text split at every "+", a run of "+" counting as one separator; empty pieces stay at
// the ends, and an empty text gives one empty piece.
std::vector<std::wstring> splitSearchWords(const QString& text);
// True for no piece; otherwise when one piece occurs in the text (case-sensitive; an empty piece
// occurs everywhere).
bool matchesSearchWords(const wchar_t* text, const std::vector<std::wstring>& pieces);

// How a page orders its products under one sort key. The primary value decides; ties go on the
// order number in the same direction.
struct ProductSortKey
{
    // Negative, 0 or positive as a sorts before, with or after b going up.
    std::function<int(const IProduct* a, const IProduct* b)> compare;
    // The bar's order 1 goes down (date keys) rather than up.
    bool firstOrderDescending = false;
};
// Sorts in place for the bar's order (1 or 2); an empty key (no compare) leaves the list alone.
// Not stable: equal products keep no particular order.
void sortProducts(std::vector<IProduct*>& products, const ProductSortKey& key, int order);
// Byte-wise comparison of two C texts as unsigned characters, a shorter prefix first.
int compareBytes(const char* a, const char* b);
int compareNumbers(int a, int b);

// Eight columns of 140, n / 8 rows (rounded up) of 206.
void sizeProductGrid(CustomizedTableWidget* grid, std::size_t count);
// Row and column of the i-th card.
inline int gridRow(std::size_t i) { return static_cast<int>(i / 8); }
inline int gridColumn(std::size_t i) { return static_cast<int>(i % 8); }

// Opens the main window's purchase dialog for the product; nothing happens without a main window.
void openPurchaseDialog(const IProduct* product, bool checkHeroOwned);
