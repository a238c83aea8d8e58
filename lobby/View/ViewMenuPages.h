#pragma once
// Layer 1: the pages the lobby opens from its menus over the main pages (store, hero list, daily
// tasks, privilege centre, ranking list, net-bar information), at most one at a time. The pages
// join with the menu pages' own work; the layer already reports through showMenuPageSignal.
#include "View/ViewLayer.h"

// GUI thread.
class ViewMenuPages : public ViewLayer
{
    Q_OBJECT
public:
    explicit ViewMenuPages(QWidget* parent = nullptr);

    void closeLayer() override;
    bool isLayerShown() override;
    // Index of the page shown, or -1.
    int currentIndex() const { return currentIndex_; }

signals:
    void showMenuPageSignal(bool show);

public slots:
    void slCloseCurrentMenuPage();

private:
    int currentIndex_ = -1;
};
