/*
 * Builds the frame the membership and net-bar pages share: a tab stack with five sub-pages, placed
 * and illustrated by a Layout. The constructor makes all five once and leaves them hidden;
 * rebuildTabs then turns those named by a bit mask into tabs, and can be called again with another
 * mask. setFreeHeroes turns hero keys into gift cards through the store, and clicks on hero or
 * skin cards go out through UISignals. privilegePageUrl is a separate helper that derived pages
 * use for their web links.
 */
#include "UI/Tasks/CWWidgetZuPageBase.h"

#include "Controllers/UISignals.h"
#include "Products/HeroProduct.h"
#include "Products/IProduct.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/QImageTabWidget.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "config/NetConfig.h"

#include <QIcon>
#include <QLabel>
#include <QUrl>
#include <QUrlQuery>

#include <cstdlib>

namespace {

// Indexed by sub-page number, so the order must match subPages. The spellings are part of the
// resource paths and must stay as the picture files have them.
const char* const kTabStems[] = {"privilege_presents", "newbie_presents", "dialy_presents", "freehero_special",
                                 "benefits"};

QWidget* banner(QWidget* parent, const char* name, const QRect& geometry, const char* picture)
{
    QWidget* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    // A plain QWidget paints its style sheet background reliably only with this attribute. The
    // #name selector below keeps the picture off child widgets, such as the number label inside
    // the free-hero banner.
    w->setAttribute(Qt::WA_StyledBackground, true);
    w->setStyleSheet(
        QString("#%1\n{\n\tborder-image: %2;\n\tbackground: transparent;\n}").arg(name, styleSheetUrl(picture)));
    return w;
}

QIcon tabIcon(int page)
{
    const QString stem = QString(":/newLauncher/privilege/sub_category/") + kTabStems[page];
    QIcon icon;
    icon.addFile(stem + "_normal.png", QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(stem + "_hover.png", QSize(), QIcon::Active, QIcon::On);
    icon.addFile(stem + "_selected.png", QSize(), QIcon::Selected, QIcon::On);
    return icon;
}

} // namespace

QUrl privilegePageUrl(const config::PrivilegePageConfig& page, const char* path)
{
    // An empty QUrl is invalid, which is how callers learn that no page is configured.
    if (page.host.empty())
        return QUrl();
    // The host text is parsed as a URL of its own; setPath then replaces any path it held.
    QUrl url(QString::fromStdString(page.host));
    url.setPath(QString::fromUtf8(path));
    if (!page.query.empty()) {
        QUrlQuery query;
        // Names and values are encoded before they are joined, so a & or = inside a value cannot
        // split the query: "a&b" goes in as "a%26b".
        for (const auto& entry : page.query)
            query.addQueryItem(QUrl::toPercentEncoding(QString::fromStdString(entry.first)),
                               QUrl::toPercentEncoding(QString::fromStdString(entry.second)));
        url.setQuery(query);
    }
    return url;
}

CWWidgetZuPageBase::CWWidgetZuPageBase(QWidget* parent, const Layout& layout)
    : QWidget(parent), layout_(layout), form_(new Form())
{
    setObjectName(layout.name);
    setWindowTitle(layout.name);
    resize(1180, 572);
    Form& f = *form_;
    f.stack = new QImageTabWidget(this);
    f.stack->setObjectName(QString("%1Stack").arg(layout.stem));
    f.stack->setGeometry(0, 53, 1180, 519);
    f.stack->setDocumentMode(true);
    f.stack->setStyleSheet("QTabWidget { background: transparent; }\nQTabWidget::tab-bar { alignment: left; }\n"
                           "QTabBar::tab { background: transparent; width: 108px; height: 32px; }");
    for (int i = 0; i < 5; ++i) {
        f.subPages[i] = new QWidget(f.stack);
        f.subPages[i]->setObjectName(QString("%1StackPage%2").arg(layout.stem).arg(i + 1));
        f.subPages[i]->setAttribute(Qt::WA_StyledBackground, true);
        f.subPages[i]->setStyleSheet("background-color: rgba(5, 0, 3, 141);");
        // The sub-pages are children of the stack before they are tabs; without this they would
        // appear over it when the window is shown.
        f.subPages[i]->hide();
    }
    static const char* const kButtonNames[] = {"btnNewbie", "btnDaily", "btnFreeHero", "btnBenifit", "btnToDelete"};
    for (int i = 0; i < 5; ++i) {
        CWButtonExtension* b = new CWButtonExtension(f.subPages[0]);
        b->setObjectName(kButtonNames[i]);
        // Buttons are 168 wide at a step of 173, which leaves gaps of 5; the last is pulled 2 to
        // the left. With privilegeButtonsX = 22 they start at 22, 195, 368, 541 and 712.
        b->setGeometry(layout.privilegeButtonsX + 173 * i - (i == 4 ? 2 : 0), layout.privilegeButtonsY, 168, 210);
        b->setStyleSheet("border-image: url(:/newLauncher/privilege/privilege_background.png);");
        if (i < 4)
            b->setCursor(Qt::PointingHandCursor);
        f.privilegeButtons[i] = b;
    }
    QWidget* newbie = f.subPages[1];
    f.pagePresentNewbie = new CWWidgetPresentPage(newbie);
    f.pagePresentNewbie->setObjectName("pagePresentNewbie");
    f.pagePresentNewbie->setGeometry(0, 0, 1180, 487);
    // With a null newbieHint no banner is made and hintNewbie is not set here.
    if (layout.newbieHint)
        f.hintNewbie = banner(newbie, "hintNewbie", QRect(348, 22, 485, 46), layout.newbieHint);
    f.btnGetNewbie = new CWGeneralButton(newbie);
    f.btnGetNewbie->setObjectName("btnGetNewbie");
    f.btnGetNewbie->setGeometry(522, 440, 136, 35);
    f.btnGetNewbie->setupButton(":/newLauncher/privilege/btn_retrieve_presents.png",
                                ":/newLauncher/privilege/btn_retrieve_presents_disable.png", false);
    // Covers exactly the button's rectangle and is raised above it, so while visible it hides the
    // button and keeps clicks from it.
    f.btnGetNewbieMask =
        banner(newbie, "btnGetNewbieMask", QRect(522, 440, 136, 35), ":/newLauncher/privilege/mask_already_taken.png");
    f.btnGetNewbieMask->setCursor(Qt::ArrowCursor);
    f.btnGetNewbieMask->raise();
    QWidget* freeHero = f.subPages[3];
    f.pagePresentFreeHero = new CWWidgetPresentPage(freeHero);
    f.pagePresentFreeHero->setObjectName("pagePresentFreeHero");
    f.pagePresentFreeHero->setGeometry(0, 0, 1180, 487);
    f.hintFreeHero = banner(freeHero, layout.freeHeroHintName, layout.freeHeroHintGeometry, layout.freeHeroHint);
    // A child of the banner, so its rectangle counts from the banner's corner. The "3" stands only
    // until setFreeHeroes writes the real count.
    f.lblNumber = new QLabel("3", f.hintFreeHero);
    f.lblNumber->setObjectName("lblNumber");
    f.lblNumber->setGeometry(layout.lblNumberGeometry);
    f.lblNumber->setAlignment(Qt::AlignCenter);
    f.lblNumber->setStyleSheet("color: #ffeb8e; font: 28px \"Arial\"; background: transparent;");
    QWidget* benefit = f.subPages[4];
    // Nothing changes these two banners later, so no pointers are kept; their parent deletes them.
    banner(benefit, layout.benefitHintName, layout.benefitHintGeometry, layout.benefitHint);
    banner(benefit, layout.benefitPictureName, layout.benefitPictureGeometry, layout.benefitPicture);

    // These connections are matched by signature text at run time. Renaming the signal or the slot
    // still compiles, but the clicks would no longer arrive.
    connect(f.pagePresentNewbie, SIGNAL(itemClicked(CWWidgetPresentCard*)), this,
            SLOT(onPresentCardClicked(CWWidgetPresentCard*)));
    connect(f.pagePresentFreeHero, SIGNAL(itemClicked(CWWidgetPresentCard*)), this,
            SLOT(onPresentCardClicked(CWWidgetPresentCard*)));
}

CWWidgetZuPageBase::~CWWidgetZuPageBase() = default;

void CWWidgetZuPageBase::rebuildTabs(int subPageMask)
{
    subPageMask_ = subPageMask;
    Form& f = *form_;
    f.stack->setBarColor(QColor(34, 39, 49, 141));
    // The sub-pages stay the page's children when they are no tab, so a later mask shows them again.
    while (f.stack->count() > 0)
        f.stack->removeTab(0);
    // Bit i above firstBit stands for sub-page i. Mask 0x1C with firstBit 0x1 and mask 0x700 with
    // firstBit 0x40 both pick sub-pages 2, 3 and 4.
    for (int i = 0; i < 5; ++i) {
        if (!(subPageMask & (layout_.firstBit << i)))
            continue;
        // The tab's index counts only the tabs added so far, so it can differ from i: with
        // sub-pages 2, 3 and 4 chosen, sub-page 2 becomes tab 0. The picture therefore goes by i
        // and its place by index.
        const int index = f.stack->addTab(f.subPages[i], QString());
        f.stack->setTabImages(index, tabIcon(i));
    }
    // Each rebuild returns to the first tab; a mask without matching bits leaves the stack empty.
    if (f.stack->count() > 0)
        f.stack->setCurrentIndex(0);
}

// Shows the number of keys on the banner and a card for each hero the store finds, in the order of
// the keys. Four keys with one unknown give "4" and three cards; an empty list gives "0" and no
// records.
void CWWidgetZuPageBase::setFreeHeroes(const std::vector<std::string>& heroKeys)
{
    Form& f = *form_;
    // Every key counts, also those the store does not know.
    f.lblNumber->setText(QString::number(heroKeys.size()));
    QVector<GiftRecord> records;
    StoreDataService* store = StoreDataService::getInstance();
    for (const std::string& key : heroKeys) {
        const IProduct* hero = store->findProductByKind(key, ProductTypeHero);
        if (!hero)
            continue;
        GiftRecord r;
        r.kind = 0;
        r.style = 1;
        // The product id is text while the record wants a number; atoi yields 0 for text that does
        // not start with one.
        r.id = std::atoi(hero->id().c_str());
        r.count = 1;
        records.push_back(r);
    }
    // The whole list is handed over at once, also when it is empty, so the cards follow the latest
    // keys.
    f.pagePresentFreeHero->setPresents(records, 50, true);
}

// Serves both card pages. Cards of another kind, such as the kind 1 newbie gifts, and cards
// without a product are ignored.
void CWWidgetZuPageBase::onPresentCardClicked(CWWidgetPresentCard* card)
{
    if (!card || card->record().kind != 0 || !card->product())
        return;
    const IProduct* product = card->product();
    // The static casts check nothing themselves; each is valid only because productType was tested
    // just before. Products of other types open no page.
    if (product->productType() == ProductTypeHero)
        UISignals::instance()->showHeroIntroPage(static_cast<const HeroProduct*>(product));
    else if (product->productType() == ProductTypeSkin)
        UISignals::instance()->showSkinIntroPage(static_cast<const SkinProduct*>(product));
}

void CWWidgetZuPageBase::showTab(int page)
{
    setStackWigetPage(page);
    emit showPageSig(page);
}

void CWWidgetZuPageBase::setStackWigetPage(int page)
{
    // A tab position the current mask does not show leaves the current tab as it is.
    if (page >= 0 && page < form_->stack->count())
        form_->stack->setCurrentIndex(page);
}

void CWWidgetZuPageBase::showPriPage()
{
    showTab(PrivilegePagePrivileges);
}

void CWWidgetZuPageBase::showNewbiePage()
{
    showTab(PrivilegePageNewbie);
}

void CWWidgetZuPageBase::showDailyPage()
{
    showTab(PrivilegePageDaily);
}

void CWWidgetZuPageBase::showFreeHeroPage()
{
    showTab(PrivilegePageFreeHero);
}

void CWWidgetZuPageBase::showBenifitPage()
{
    showTab(PrivilegePageBenefit);
}
