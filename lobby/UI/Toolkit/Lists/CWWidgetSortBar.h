#pragma once
// The bar above every product grid of the store: four sort buttons whose second click flips the
// direction, a "not yet owned" box and a search field. It keeps the key and the directions; the
// pages read them and do the filtering and sorting themselves.
#include <QWidget>

#include <cstddef>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

enum SortBarKey
{
    SortByDate = 0,
    SortByGold = 1,
    SortByCash = 2,
    SortByAlphabet = 3
};

// Bits of the part mask of setVisibleParts.
enum SortBarPart
{
    SortPartDate = 1,
    SortPartGold = 2,
    SortPartCash = 4,
    SortPartAlphabet = 8,
    SortPartNotOwned = 16,
    SortPartSearch = 32
};

// What clicked(size_t) reports.
enum SortBarEvent
{
    SortEventOrder = 0,
    SortEventSearch = 1,
    SortEventNotOwned = 2
};

// GUI thread.
class CWWidgetSortBar : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* background;
        QCheckBox* notown;
        QWidget* search;
        QPushButton* spbtn;
        QLineEdit* stext;
        QPushButton* date;
        QPushButton* gold;
        QPushButton* cash;
        QPushButton* alph;
    };

    static const int kSearchLength = 10;

    explicit CWWidgetSortBar(QWidget* parent = nullptr);
    ~CWWidgetSortBar() override;

    void setVisibleParts(int mask);
    // Back to the date key, every direction cleared, box and text cleared; emits nothing.
    void reset();
    int currentKey() const { return key_; }
    // 1 while the current key's direction flag is clear, 2 when it is set.
    int sortOrder() const;
    // Only a box the player can see counts.
    bool isNotOwnedOnly() const;
    QString searchText() const;
    // The field keeps its first kSearchLength characters.
    void setSearchText(const QString& text);

    const Form& form() const { return *ui_; }

signals:
    void clicked(size_t event);

public slots:
    void clickDate();
    void clickGold();
    void clickCash();
    void clickAlph();
    void onOwnership();
    void onSearching();

private:
    void selectKey(int key);
    // State 0..3: current (bit 0) and direction flag set (bit 1).
    void showButtonState(int key, bool current);
    static bool descending(const QPushButton* button);

    std::unique_ptr<Form> ui_;
    QPushButton* buttons_[4];
    int key_ = SortByDate;
};
