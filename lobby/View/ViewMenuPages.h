#pragma once
// Layer 1: the pages the lobby opens from its menus over the main pages (0 store, 1 hero list,
// 2 daily tasks, 3 privilege centre, 4 ranking list, 6 net-bar information), at most one at a
// time. Each page is made on its first request and kept; every change is reported through
// showMenuPageSignal, on which the view manager hides or restores the containers below.
#include "Controllers/ViewLayer.h"

#include <boost/shared_ptr.hpp>
#include <string>

// GUI thread.
class ViewMenuPages : public ViewLayer
{
    Q_OBJECT
public:
    static const int kPageCount = 7;

    explicit ViewMenuPages(QWidget* parent = nullptr);
    ~ViewMenuPages() override;

    void closeLayer() override;
    bool isLayerShown() override;
    // Index of the page shown, or -1.
    int currentIndex() const { return currentIndex_; }
    QWidget* page(int index) const { return index >= 0 && index < kPageCount ? pages_[index] : nullptr; }
    void showMenuPage(int index);

signals:
    void showMenuPageSignal(bool show);

public slots:
    void onRequestShowShop();
    void onRequestHeroList();
    void onRequestRankingList();
    void onRequestCloseShopPage();
    void slCloseCurrentMenuPage();
    void onRequestShowPrivilegePage(int page);
    void onRequestShowNetBarInfoPage(int netbarId, std::string userId);
    void onRequestTaskPage();
    void onReceiveTasks(boost::shared_ptr<void> tasks);

private:
    void closePage(int index, bool announce);
    QWidget* createPage(int index);

    int currentIndex_ = -1;
    QWidget* pages_[kPageCount] = {};
};
