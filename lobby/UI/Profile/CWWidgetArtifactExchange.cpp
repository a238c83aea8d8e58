/*
 * Lists the heroes that can be had for artifacts and passes a confirmed exchange on to the store.
 * refresh sorts the hero catalog into three lists, and fillHeroTable turns them into cards;
 * toggling the check box only refills the table from the same lists. Cards report hovering and
 * exchange clicks through signals: hovering shows or hides a tip, while an exchange goes through a
 * modal question and an id check first. The lists hold bare product pointers, so they are usable
 * only while the catalog's products live.
 */
#include "UI/Profile/CWWidgetArtifactExchange.h"

#include "Controllers/UISignals.h"
#include "SingletonT.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWWidgetHeroCardExt.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <log4cxx/logger.h>

// Defined in the artifact page's source and declared here by hand, so a change of its signature
// has to be made in both places.
void setupArtifactGrid(QTableWidget* table);

namespace {

log4cxx::LoggerPtr artifactExchangeLogger()
{
    // Looked up on the first call and then kept for later ones.
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("CWWidgetArtifactExchange");
    return l;
}

// A product id as the store sends it: decimal digits only, within 32 bits.
bool parseProductId(const std::string& text, unsigned long& id)
{
    // Ten digits are enough for the largest 32-bit value, 4294967295, and keep strtoull far from
    // overflow. The digit test also rejects signs and leading spaces, which strtoull would accept.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    // Catches ten-digit texts that are still too large, such as 4294967296. The caller's id is
    // left untouched on every failure.
    if (value > 0xFFFFFFFFull)
        return false;
    id = static_cast<unsigned long>(value);
    return true;
}

// A null product and a product without a name both give an empty string.
QString artifactExchangeDisplayNameOf(const IProduct* product)
{
    const wchar_t* wide = product ? product->displayName() : nullptr;
    return wide ? QString::fromWCharArray(wide) : QString();
}

// Picks the dialog's parent: the main window if a host is installed and has one, otherwise the
// given widget.
QWidget* mainWindowOr(QWidget* fallback)
{
    const LobbyHost* host = LobbyHost::installed();
    return host && host->mainWindow() ? host->mainWindow() : fallback;
}

} // namespace

int artifactProgress(const IProduct* product)
{
    const RequirementList* list = product ? product->requirements() : nullptr;
    if (!list)
        return 0;
    int progress = 0;
    for (const RequirementEntry& entry : list->entries) {
        // Each count is clamped to 0..5 before adding, so held counts of 7, 2 and -1 give 5 + 2 +
        // 0 = 7. A large stock of one artifact therefore cannot make up for the missing others.
        if (entry.artifact)
            progress += std::min(std::max(entry.artifact->heldCount(), 0), 5);
    }
    return progress;
}

CWWidgetArtifactExchange::CWWidgetArtifactExchange(QWidget* parent)
    : CWidgetProductListBase(parent), ui_(new Form())
{
    setupForm();
    Form& f = *ui_;
    // Ticked before the signal is connected, so the slot does not run. The state agrees with
    // showAll_, which starts as false, and the table stays empty until the first refresh.
    f.btnExchangeable->setChecked(true);
    f.tableHero->show();
    connect(f.btnExchangeable, &QCheckBox::toggled, this, &CWWidgetArtifactExchange::onBtnExchangeable);
    connect(f.tableHero, &QTableWidget::cellClicked, this, &CWWidgetArtifactExchange::onHeroCellClicked);
}

CWWidgetArtifactExchange::~CWWidgetArtifactExchange() = default;

void CWWidgetArtifactExchange::setupForm()
{
    setObjectName("CWWidgetArtifactExchange");
    resize(1180, 487);
    Form& f = *ui_;
    // Created first so that it lies beneath the table and the check box.
    f.bg = new QLabel(this);
    f.bg->setObjectName("bg");
    f.bg->setGeometry(0, 0, 1180, 487);
    f.bg->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
    f.tableHero = new QTableWidget(this);
    f.tableHero->setObjectName("tableHero");
    f.tableHero->setGeometry(10, 42, 1160, 445);
    f.tableHero->setColumnCount(kColumns);
    setupArtifactGrid(f.tableHero);
    f.btnExchangeable = new QCheckBox(this);
    f.btnExchangeable->setObjectName("btnExchangeable");
    f.btnExchangeable->setGeometry(1060, 8, 70, 27);
    f.btnExchangeable->setText(QString::fromUtf8("可兑换"));
    f.btnExchangeable->setCursor(Qt::PointingHandCursor);
    f.btnExchangeable->setStyleSheet(
        "QCheckBox{color: #886347; font: 13px;}"
        "QCheckBox::indicator:unchecked{image: url(:/newLauncher/buttons/shop/uncheck.png);}"
        "QCheckBox::indicator:checked{image: url(:/newLauncher/buttons/shop/checked.png);}");
}

bool CWWidgetArtifactExchange::isShown() const
{
    // isVisibleTo ignores hidden ancestors: a page that was not hidden itself still counts as
    // shown while its holder is hidden. That is why the holder hides this page explicitly.
    return parentWidget() ? isVisibleTo(parentWidget()) : isVisible();
}

void CWWidgetArtifactExchange::refresh()
{
    rebuildHeroLists();
    fillHeroTable();
}

void CWWidgetArtifactExchange::rebuildHeroLists()
{
    // Emptied before the catalog is checked, so a missing hero list leaves empty lists and not the
    // pointers of the last pass.
    exchangeable_.clear();
    notEnough_.clear();
    owned_.clear();
    const IProducts* heroes = StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero);
    if (!heroes)
        return;
    for (const IProduct* product : *heroes) {
        // Heroes without requirements or without flag 3 appear in none of the lists.
        if (!product || !product->requirements() || !product->isFlag3Set())
            continue;
        // Ownership is tested first: an owned hero whose requirements are also met must not be
        // offered again.
        if (product->isOwned())
            owned_.push_back(product);
        else if (product->areRequirementsMet())
            exchangeable_.push_back(product);
        else
            notEnough_.push_back(product);
    }
    const auto byOrder = [](const IProduct* a, const IProduct* b) { return a->order() < b->order(); };
    // The stable sort keeps heroes of equal order in catalog order.
    std::stable_sort(owned_.begin(), owned_.end(), byOrder);
    std::stable_sort(exchangeable_.begin(), exchangeable_.end(), byOrder);
    // The heroes nearest to completion come first: a progress of 9 goes before one of 4, and ties
    // keep catalog order.
    std::stable_sort(notEnough_.begin(), notEnough_.end(), [](const IProduct* a, const IProduct* b) {
        return artifactProgress(a) > artifactProgress(b);
    });
}

void CWWidgetArtifactExchange::fillHeroTable()
{
    QTableWidget* table = ui_->tableHero;
    // Removing the rows makes the table delete the cards it owns.
    table->setRowCount(0);
    // Must count exactly the cards placed below under the same showAll_, because the row count is
    // derived from it.
    const std::size_t n =
        exchangeable_.size() + (showAll_ ? notEnough_.size() + owned_.size() : 0);
    table->setColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c)
        table->setColumnWidth(c, kColumnWidth);
    // Rounds up: 17 cards in 8 columns give (17 + 7) / 8 = 3 rows, and no cards give 0.
    table->setRowCount(int((n + kColumns - 1) / kColumns));
    for (int r = 0; r < table->rowCount(); ++r)
        table->setRowHeight(r, kRowHeight);
    std::size_t i = 0;
    // The counter i runs on through all three groups, so they follow each other without a gap. The
    // tenth card has i = 9 and lands in row 9 / 8 = 1, column 9 % 8 = 1. setCellWidget hands the
    // card to the table.
    const auto place = [&](const IProduct* product, int state) {
        CWWidgetHeroCardExt* card = new CWWidgetHeroCardExt();
        card->setProduct(product);
        card->setButtonState(state);
        connect(card, &CWWidgetHeroCardExt::enter, this, &CWWidgetArtifactExchange::onEnterHeroCell);
        connect(card, &CWWidgetHeroCardExt::leave, this, &CWWidgetArtifactExchange::onLeaveHeroCell);
        connect(card, &CWWidgetHeroCardExt::exchange, this, &CWWidgetArtifactExchange::onExchange);
        table->setCellWidget(int(i / kColumns), int(i % kColumns), card);
        ++i;
    };
    for (const IProduct* product : exchangeable_)
        place(product, ExchangeReady);
    if (showAll_) {
        for (const IProduct* product : notEnough_)
            place(product, ExchangeNotEnough);
        for (const IProduct* product : owned_)
            place(product, ExchangeOwned);
    }
}

void CWWidgetArtifactExchange::onBtnExchangeable(bool checked)
{
    // The ticked box means exchangeable heroes only, hence the negation. The lists do not depend
    // on it, so the store is not read again.
    showAll_ = !checked;
    fillHeroTable();
}

void CWWidgetArtifactExchange::onHeroCellClicked(int row, int column)
{
    // Cells after the last card hold no widget; qobject_cast passes the null on and the click does
    // nothing.
    const CWWidgetHeroCardExt* card = qobject_cast<const CWWidgetHeroCardExt*>(ui_->tableHero->cellWidget(row, column));
    // The type test is what makes the static_cast to HeroProduct valid.
    if (card && card->product() && card->product()->productType() == ProductTypeHero)
        UISignals::instance()->showHeroIntroPage(static_cast<const HeroProduct*>(card->product()));
}

void CWWidgetArtifactExchange::onEnterHeroCell()
{
    // sender() names the card only during a signal; a direct call finds none and shows no tip.
    const CWWidgetHeroCardExt* card = qobject_cast<const CWWidgetHeroCardExt*>(sender());
    if (card)
        UISignals::instance()->showArtifactTip(card, card->product());
}

void CWWidgetArtifactExchange::onLeaveHeroCell()
{
    UISignals::instance()->hideArtifactTip();
}

void CWWidgetArtifactExchange::onExchange(const IProduct* product)
{
    if (!product)
        return;
    // The message box shows plain text, names and all.
    const QString name = artifactExchangeDisplayNameOf(product);
    // One dialog serves all exchanges of this page and later ones only change its text. If the
    // main window has deleted it, the QPointer is null and a new one is made.
    if (!confirmDialog_) {
        const QString text = SingletonT<UITranslation>::getInstance()->exchangeConfirmText.arg(name);
        confirmDialog_ = new CWDialogGeneral(mainWindowOr(window()), text, 0, 0);
    } else {
        const QString text = QCoreApplication::translate("CWWidgetArtifactExchange", "Are you sure to exchange %1?");
        confirmDialog_->setMessage(text.arg(name));
    }
    confirmDialog_->raise();
    confirmDialog_->show();
    // The page may go while the question is open.
    const QPointer<CWWidgetArtifactExchange> self(this);
    // exec() runs its own event loop, and 1 is the only result that goes on. self is a local, so
    // it can be tested even when this object is gone, whereas members could not be.
    if (confirmDialog_->exec() != 1 || !self)
        return;
    unsigned long id = 0;
    if (!parseProductId(product->id(), id)) {
        LOG4CXX_WARN(artifactExchangeLogger(),
                     "exchange of a product whose name is no product id, not sent: " << product->id());
        return;
    }
    StoreDataService::getInstance()->exchangeProduct(id, this);
}
