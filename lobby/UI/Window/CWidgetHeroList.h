#pragma once
// The hero list menu page: a title bar with a close button above the hero store's product list,
// which it hosts in list mode and refreshes on every showing.
#include "UI/Toolkit/Forms/CWWidgetUpdateBase.h"

#include <memory>

class QLabel;
class CWSimpleButton;
class CWWidgetHeroStore;

// GUI thread.
class CWidgetHeroList : public CWWidgetUpdateBase
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* allonit = nullptr;
        QWidget* btnsonit = nullptr;
        QLabel* label = nullptr;
        CWSimpleButton* close = nullptr;
    };

    explicit CWidgetHeroList(QWidget* parent = nullptr);
    ~CWidgetHeroList() override;

    void refreshBeforeShow() override;
    void setVisible(bool visible) override;

    // The hosted hero store, made at the first showing; null until then.
    CWWidgetHeroStore* heroStore() const { return heroStore_; }
    const Form& form() const { return *ui_; }
    // How often the page was refreshed for a showing.
    int refreshCount() const { return refreshCount_; }

private:
    CWWidgetHeroStore* ensureHeroStore();

    CWWidgetHeroStore* heroStore_ = nullptr;
    std::unique_ptr<Form> ui_;
    int refreshCount_ = 0;
};
