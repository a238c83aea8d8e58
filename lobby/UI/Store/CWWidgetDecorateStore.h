#pragma once
// The decoration store, the shop's fourth page: a tab row over four sub-pages made on first use
// (account icons, messagers, observer, provokes). Only the icon and messager tabs are offered.
// A store reset flags every tab, so each page is reset and given the store's mode the next time
// its tab is chosen. GUI thread.
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>

class QRadioButton;

class CWWidgetDecorateStore : public CWidgetProductListBase
{
    Q_OBJECT
public:
    enum Tab
    {
        TabNone = 0,
        TabPortrait = 1,
        TabMessager = 2,
        TabObserver = 3,
        TabProvokes = 4
    };

    struct DecorateStoreForm
    {
        QWidget* right;
        QWidget* type;
        QRadioButton* rb1;
        QRadioButton* rb2;
        QRadioButton* rb3;
        QRadioButton* rb4;
        QWidget* store;
    };

    // One tab's page: made on first use in the store area, owned by that area.
    struct TabPage
    {
        int32_t x = 0;
        int32_t y = 0;
        CWidgetProductListBase* page = nullptr;
        QWidget* parent = nullptr;
    };

    explicit CWWidgetDecorateStore(QWidget* parent = nullptr);
    ~CWWidgetDecorateStore() override;

    // Flags every tab and starts again on the icons tab, freshly reset.
    void reset() override;
    // The tab pages reload themselves.
    void reload() override {}

    void switchTab(int tab);
    int currentTab() const { return currentTab_; }
    // The page of tab 1 to 4, made when missing.
    CWidgetProductListBase* tabPage(int tab);
    // The page of tab 1 to 4 as it stands (null before its first showing).
    CWidgetProductListBase* madePage(int tab) const { return tabs_[tab - 1].page; }
    const DecorateStoreForm& form() const { return *ui_; }

public slots:
    void clickPortrait();
    void clickMessager();
    void clickObserver();
    void clickProvokes();

private:
    std::unique_ptr<DecorateStoreForm> ui_;
    int currentTab_ = TabNone;
    TabPage tabs_[4];
    std::bitset<5> resetFlags_;
};

// The observer and provokes tabs' pages: a sort bar over an empty grid.
class CWidgetObserverStore : public CWidgetProductListBase
{
    Q_OBJECT
public:
    explicit CWidgetObserverStore(QWidget* parent = nullptr);
    ~CWidgetObserverStore() override;
    void reset() override;
    void reload() override {}
    const DecoratePageForm& form() const { return *ui_; }

public slots:
    void onBarClicked(size_t) {}

private:
    std::unique_ptr<DecoratePageForm> ui_;
};

class CWidgetProvokesStore : public CWidgetProductListBase
{
    Q_OBJECT
public:
    explicit CWidgetProvokesStore(QWidget* parent = nullptr);
    ~CWidgetProvokesStore() override;
    void reset() override;
    void reload() override {}
    const DecoratePageForm& form() const { return *ui_; }

public slots:
    void onBarClicked(size_t) {}

private:
    std::unique_ptr<DecoratePageForm> ui_;
};
