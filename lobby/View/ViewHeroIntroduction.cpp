/*
 * Shows a layer about one hero with four tabs: overview, video, skins and background. Open
 * requests arrive as signals from the UISignals hub; the open slots settle hero_ and skin_, then
 * showCurrent() builds the form if needed, fills the pages and shows the layer. showPage() keeps
 * the stack, the checked tab and the header strip in step. Prices and purchase results come back
 * later over the bus and refresh the buy state only while the layer is shown. The pointers in ui_
 * are unusable until ensureForm() has run, so code that may run earlier tests ui_.sw.
 */
#include "View/ViewHeroIntroduction.h"

#include "Controllers/UISignals.h"
#include "Msg/StoreRequest.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcStore.h"
#include "UI/HeroPick/CWHeroBackground.h"
#include "UI/HeroPick/CWHeroIntroBackground.h"
#include "UI/HeroPick/CWHeroIntroOverview.h"
#include "UI/HeroPick/CWHeroIntroSkin.h"
#include "UI/HeroPick/CWHeroIntroVideo.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "Products/HeroProduct.h"
#include "Products/ProductCatalog.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UiMsg.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

QRadioButton* tabButton(QWidget* parent, const char* name, const char* image, int x)
{
    QRadioButton* b = new QRadioButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, 0, 72, 35);
    b->setCursor(Qt::PointingHandCursor);
    const QString base = QString(":/newLauncher/heroIntro/%1_").arg(image);
    // A single arg() fills every %1, so image "video" gives :/newLauncher/heroIntro/video_over.png
    // for hover. The checked rule stands last because the later of two equal rules wins: a
    // selected tab keeps its picture under the mouse.
    b->setStyleSheet(QString("QRadioButton::indicator {\n    border: none;\n}\n"
                             "QRadioButton { image: url(%1idel.png); }\n"
                             "QRadioButton:hover { image: url(%1over.png); }\n"
                             "QRadioButton:checked { image: url(%1select.png); }")
                         .arg(base));
    return b;
}

template <class Page>
Page* tabPage(QStackedWidget* sw, const char* name)
{
    // Made inside the stack: a built page moved in would have all its widgets polished again.
    Page* page = new Page(sw);
    page->setObjectName(name);
    sw->addWidget(page);
    return page;
}

} // namespace

ViewHeroIntroduction::ViewHeroIntroduction(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("ViewHeroIntroduction");
    resize(1280, 806);
    setWindowTitle(QCoreApplication::translate("ViewHeroIntroduction", "ViewHeroIntroduction"));
    // The form is made with the first hero shown: most sessions never open the layer.
    UISignals* hub = UISignals::instance();
    // The argument types written here choose among the overloads. They are compared as text at run
    // time, so a mismatch with the declarations still compiles but leaves the slot unconnected.
    connect(hub, SIGNAL(showHeroIntroPageSig(const HeroProduct*)), this, SLOT(open(const HeroProduct*)));
    connect(hub, SIGNAL(showHeroIntroPageSig(const SkinProduct*)), this, SLOT(open(const SkinProduct*)));
    connect(hub, SIGNAL(showHeroIntroPageSig(std::string)), this, SLOT(open(std::string)));
    connect(hub, SIGNAL(showSkinIntroPageSig(std::string)), this, SLOT(openSkin(std::string)));
    // Both lambdas capture this, so the connections kept in connections_ must not outlive the
    // layer.
    connections_.emplace_back(Msg::StoreRequest::UiReceivePurchase.connect([this](int r) { onPurchaseResult(r); }));
    connections_.emplace_back(UiMsg::ProductPrice_Ready_Notify.connect([this] { onPricesReceived(); }));
}

ViewHeroIntroduction::~ViewHeroIntroduction() = default;

// Asking for the form builds it, even through a const reference; the cast is needed because
// ensureForm() fills ui_.
const ViewHeroIntroduction::Form& ViewHeroIntroduction::form() const
{
    const_cast<ViewHeroIntroduction*>(this)->ensureForm();
    return ui_;
}

// Runs its body once, with sw as the mark that the form exists. The widgets are children of the
// layer, so Qt deletes them with it and the pointers in ui_ own nothing.
void ViewHeroIntroduction::ensureForm()
{
    Form& f = ui_;
    if (f.sw)
        return;
    f.title = new QWidget(this);
    f.title->setObjectName("title");
    f.title->setGeometry(61, 100, 1180, 45);
    QFont font;
    font.setFamily("Microsoft YaHei");
    font.setWeight(50);
    font.setItalic(false);
    f.titleBG = new QWidget(f.title);
    f.titleBG->setObjectName("titleBG");
    f.titleBG->setGeometry(0, 0, 1180, 45);
    f.titleBG->setStyleSheet(" background-color: rgba(5, 0, 3, 178);");
    f.heroName = labelFormat(new QLabel(f.title));
    f.heroName->setObjectName("heroName");
    f.heroName->setGeometry(17, 9, 161, 31);
    f.heroName->setFont(font);
    f.heroName->setStyleSheet("color:#b9916b;\nfont: 19px \"Microsoft YaHei\";");
    f.heroSecondName = labelFormat(new QLabel(f.title));
    f.heroSecondName->setObjectName("heroSecondName");
    f.heroSecondName->setGeometry(114, 14, 161, 21);
    f.heroSecondName->setFont(font);
    f.heroSecondName->setStyleSheet("color:rgb(157, 129, 103);\nfont: 14px \"Microsoft YaHei\";");
    f.bg = new CWHeroBackground(this);
    f.bg->setObjectName("bg");
    f.bg->setGeometry(0, 0, 1280, 730);
    f.bg->setToolTip(QString());
    f.closeButton = new CWSimpleButton(this);
    f.closeButton->setObjectName("closeButton");
    f.closeButton->setGeometry(1200, 110, 24, 24);
    f.closeButton->setStyleSheet("\nborder-image: url(:/newLauncher/buttons/setup_btn_quit.png);\n");
    f.headerButtons = new QWidget(this);
    f.headerButtons->setObjectName("headerButtons");
    f.headerButtons->setGeometry(61, 153, 806, 35);
    f.overviewButton = tabButton(f.headerButtons, "overviewButton", "overview", 0);
    f.videoButton = tabButton(f.headerButtons, "videoButton", "video", 72);
    f.skinButton = tabButton(f.headerButtons, "skinButton", "skin", 144);
    f.bgButton = tabButton(f.headerButtons, "bgButton", "bg", 216);
    f.headerBG = new QWidget(f.headerButtons);
    f.headerBG->setObjectName("headerBG");
    f.headerBG->setGeometry(288, 0, 221, 35);
    f.headerBG->setStyleSheet("background-color: rgba(34, 39, 49,140)");
    f.sw = new QStackedWidget(this);
    f.sw->setObjectName("sw");
    f.sw->setGeometry(61, 188, 509, 485);
    // The order of these four calls fixes the stack indexes: 0 overview, 1 video, 2 skins, 3
    // background. tabButtons_ has to follow the same order, since showPage() uses one index for
    // both.
    f.overviewPage = tabPage<CWHeroIntroOverview>(f.sw, "overviewPage");
    f.videoPage = tabPage<CWHeroIntroVideo>(f.sw, "videoPage");
    f.skinPage = tabPage<CWHeroIntroSkin>(f.sw, "skinPage");
    f.backgroundPage = tabPage<CWHeroIntroBackground>(f.sw, "backgroundPage");
    // Each raise() puts a widget above its siblings, so the last one ends on top. The stack, the
    // tabs and the close button lie within the area of bg and would be covered if they were not
    // raised after it.
    f.title->raise();
    f.bg->raise();
    f.sw->raise();
    f.headerButtons->raise();
    f.closeButton->raise();
    f.heroName->setText(QString::fromUtf8("炉火女神"));
    f.heroSecondName->setText(QString::fromUtf8("赫诗蒂娅"));
    f.sw->setCurrentIndex(currentPage_);
    connect(f.skinPage, SIGNAL(skinSelection(const SkinProduct*)), this, SLOT(onSkinChanged(const SkinProduct*)));
    connect(f.closeButton, SIGNAL(clicked()), this, SLOT(close()));
    // clicked() comes from the user and not from setChecked(), so showPage() can check a tab
    // without being called again.
    connect(f.overviewButton, SIGNAL(clicked()), this, SLOT(onOverviewButtonClicked()));
    connect(f.videoButton, SIGNAL(clicked()), this, SLOT(onVideoButtonClicked()));
    connect(f.skinButton, SIGNAL(clicked()), this, SLOT(onSkinButtonClicked()));
    connect(f.bgButton, SIGNAL(clicked()), this, SLOT(onBgButtonClicked()));

    f.closeButton->applyPreset(0, 1);
    // sw and title take no clicks of their own; the stack's mask lets their empty parts through.
    tabButtons_[0] = f.overviewButton;
    tabButtons_[1] = f.videoButton;
    tabButtons_[2] = f.skinButton;
    tabButtons_[3] = f.bgButton;
    refreshMouseMask();
}

void ViewHeroIntroduction::open(const HeroProduct* hero)
{
    hero_ = hero;
    // Drops the skin of an earlier opening, which would otherwise decide the background and the
    // first tab for this hero.
    skin_ = nullptr;
    showCurrent();
}

void ViewHeroIntroduction::open(const SkinProduct* skin)
{
    if (!skin)
        return;
    // The hero is taken from the skin, so the two always match here; if the skin has none,
    // showCurrent() stops.
    hero_ = skin->hero();
    skin_ = skin;
    showCurrent();
}

void ViewHeroIntroduction::open(std::string heroName)
{
    ProductCatalog* catalog = StoreDataService::getInstance()->getCatalog();
    const HeroProduct* hero =
        catalog ? dynamic_cast<const HeroProduct*>(catalog->findProductByKind(heroName, 1)) : nullptr;
    // A name the store does not know leaves the layer as it was.
    if (!hero)
        return;
    open(hero);
}

// Needs a name of its own because open(std::string) reads its text as a hero name. An unknown
// name, or a product that is not a skin, casts to null and is ignored.
void ViewHeroIntroduction::openSkin(std::string skinName)
{
    const SkinProduct* skin = dynamic_cast<const SkinProduct*>(ProductCatalog::findInAllLists(skinName));
    if (skin)
        open(skin);
}

// Without a hero it returns before touching the form, so what is on screen stays and no signal
// goes out.
void ViewHeroIntroduction::showCurrent()
{
    if (!hero_)
        return;
    ensureForm();
    updateTitle();
    Form& f = ui_;
    if (skin_)
        f.bg->setSkin(skin_);
    else
        f.bg->setHero(hero_);
    f.overviewPage->setHero(hero_);
    f.skinPage->setHero(hero_, skin_);
    f.backgroundPage->showHeroStory(hero_);
    f.videoPage->setHero(hero_);
    show();
    // The background tab stays selected when another hero is opened over it. From any other tab, a
    // request with a skin goes to the skins page and one without goes to the overview: on the
    // video tab, a plain hero leads to page 0.
    if (currentPage_ != 3)
        showPage(skin_ ? 2 : 0);
    // Asked for after show(), because onPricesReceived() drops an answer that finds the layer
    // hidden.
    requestPrices();
    emit showHeroIntroductionSignal(true);
}

// Expects hero_ to be set and the form to be built, as showCurrent() ensures.
void ViewHeroIntroduction::updateTitle()
{
    Form& f = ui_;
    const wchar_t* name = hero_->displayName();
    f.heroName->setText(QString::fromWCharArray(name ? name : L""));
    f.heroName->adjustSize();
    // adjustSize() has just fitted the first label to its text, so the second starts 12 pixels
    // after it: with x 17 and a width of 80 it moves to 109.
    f.heroSecondName->move(f.heroName->x() + f.heroName->width() + 12, f.heroSecondName->y());
    f.heroSecondName->setText(QString::fromStdString(hero_->getRecordField()));
}

void ViewHeroIntroduction::showPage(int index)
{
    if (index < 0 || index > 3)
        return;
    ensureForm();
    currentPage_ = index;
    ui_.sw->setCurrentIndex(index);
    QWidget* page = ui_.sw->currentWidget();
    page->adjustSize();
    // The stack takes the width the page asked for and keeps its own height.
    ui_.sw->resize(page->width(), ui_.sw->height());
    // The tabs share one parent, so checking this radio button unchecks the others.
    tabButtons_[index]->setChecked(true);
    // Stretches the strip from the last tab to the page's right edge: a page 509 wide gives 509 -
    // 288 = 221. A page narrower than 288 would give a negative width, hence the floor of 0.
    ui_.headerBG->resize(qMax(0, page->width() - ui_.headerBG->x()), ui_.headerBG->height());
}

void ViewHeroIntroduction::requestPrices()
{
    // Without a store service no request is sent, and the pages stay as they were filled.
    if (boost::shared_ptr<UISvcStore> store = findUISvc<UISvcStore>(SvcStore))
        store->requestProductPrices(hero_);
}

void ViewHeroIntroduction::close()
{
    hide();
    // An existing form goes back to the overview, lets go of the hero's background and pauses the
    // video, which could otherwise play on while hidden. With no form, only the number is reset,
    // because showPage() would build the whole form just to hide it.
    if (ui_.sw) {
        showPage(0);
        ui_.bg->setHero(nullptr);
        ui_.videoPage->pauseVideo();
    } else {
        currentPage_ = 0;
    }
    emit showHeroIntroductionSignal(false);
}

void ViewHeroIntroduction::closeLayer()
{
    close();
}

void ViewHeroIntroduction::onSkinChanged(const SkinProduct* skin)
{
    // A null skin clears the choice but leaves the background picture as it is.
    skin_ = skin;
    if (skin)
        ui_.bg->setSkin(skin);
}

void ViewHeroIntroduction::onOverviewButtonClicked()
{
    showPage(0);
}

void ViewHeroIntroduction::onVideoButtonClicked()
{
    showPage(1);
}

void ViewHeroIntroduction::onSkinButtonClicked()
{
    showPage(2);
}

void ViewHeroIntroduction::onBgButtonClicked()
{
    showPage(3);
}

void ViewHeroIntroduction::onPricesReceived()
{
    // Prices asked for by another screen leave a hidden layer alone.
    if (!isLayerShown() || !ui_.sw)
        return;
    ui_.overviewPage->updateBuyState();
    ui_.skinPage->updateBuyState();
}

void ViewHeroIntroduction::onPurchaseResult(int result)
{
    // A result of -1 refreshes nothing; any other value is treated alike. Unlike a price answer,
    // it also refreshes the skin cards.
    if (!isLayerShown() || !ui_.sw || result == -1)
        return;
    ui_.overviewPage->updateBuyState();
    ui_.skinPage->updateBuyState();
    ui_.skinPage->refreshSkinCards();
}
