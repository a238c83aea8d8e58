#pragma once
// The exchange tab of the artifact holder: the heroes that can be had for artifacts, as hero
// cards with an exchange button, the not-yet-collected and the owned ones after them on demand.
// An exchange is confirmed first and then asked of the store.
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include <QPointer>

#include <memory>
#include <vector>

class IProduct;
class QCheckBox;
class QLabel;
class QTableWidget;

// What a card of the exchange grid shows below the hero.
enum ExchangeCardState
{
    ExchangeNotEnough = 0,
    ExchangeReady = 1,
    ExchangeOwned = 2
};

// The sort key of a hero not yet exchangeable: the held counts of its artifacts, each capped at 5.
int artifactProgress(const IProduct* product);

// GUI thread.
class CWWidgetArtifactExchange : public CWidgetProductListBase
{
    Q_OBJECT
public:
    static const int kColumns = 8;
    static const int kColumnWidth = 140;
    static const int kRowHeight = 215;

    struct Form
    {
        QLabel* bg = nullptr;
        QTableWidget* tableHero = nullptr;
        QCheckBox* btnExchangeable = nullptr;
    };

    explicit CWWidgetArtifactExchange(QWidget* parent = nullptr);
    ~CWWidgetArtifactExchange() override;

    // Re-reads the store's heroes and rebuilds the grid.
    void refresh();
    void reset() override { refresh(); }
    void reload() override { refresh(); }
    bool isShown() const override;

    bool showAll() const { return showAll_; }
    const std::vector<const IProduct*>& exchangeable() const { return exchangeable_; }
    const std::vector<const IProduct*>& notEnough() const { return notEnough_; }
    const std::vector<const IProduct*>& owned() const { return owned_; }
    CWDialogGeneral* confirmDialog() const { return confirmDialog_; }
    const Form& form() const { return *ui_; }

public slots:
    void onBtnExchangeable(bool checked);
    void onHeroCellClicked(int row, int column);
    void onEnterHeroCell();
    void onLeaveHeroCell();
    void onExchange(const IProduct* product);

private:
    void setupForm();
    void rebuildHeroLists();
    void fillHeroTable();

    std::unique_ptr<Form> ui_;
    bool showAll_ = false;
    std::vector<const IProduct*> exchangeable_;
    std::vector<const IProduct*> notEnough_;
    std::vector<const IProduct*> owned_;
    // Parented to the main window, which may go first.
    QPointer<CWDialogGeneral> confirmDialog_;
};
