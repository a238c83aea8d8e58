/*
 * Presents one artifact and leads on to related pages, while the pages themselves are opened
 * through UISignals. setArtifact is the entry point: it stores the pointer, fills the labels, then
 * has fillHeroTable rebuild the grid of cards and showCount set the count and the donate button.
 * After that the dialog only reacts: clicks and hovering on cards are turned into requests for the
 * hero page or tooltip, and onDonateResponse repeats showCount when the answer concerns the
 * artifact on display. The artifact is not owned and must stay alive while it is set.
 */
#include "UI/Profile/CWDialogArtifactIntro.h"

#include "Controllers/UISignals.h"
#include "UI/Profile/CWWidgetArtifactHeroCard.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

// Declared at global scope on purpose of linkage: inside the unnamed namespace below, the name
// would denote a separate function local to this file.
void setupArtifactGrid(QTableWidget* table);

namespace {

// Null products and null names both come out as an empty string, so the name label is simply
// blank.
QString artifactIntroDisplayNameOf(const IProduct* product)
{
    const wchar_t* wide = product ? product->displayName() : nullptr;
    return wide ? QString::fromWCharArray(wide) : QString();
}

} // namespace

CWDialogArtifactIntro::CWDialogArtifactIntro(QWidget* parent) : QDialog(parent), ui_(new Form())
{
    // Creates the widgets that the Form points to; until it has run they are null, and the calls
    // below would dereference null.
    setupForm();
    // Frameless: a child of its parent over the main window, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(0, 0, 1280, 730);
    Form& f = *ui_;
    f.btnClose->applyPreset(0, 1);
    f.btnDonate->setupButton(":/newLauncher/userData/artifact/send.png",
                             ":/newLauncher/userData/artifact/send_disable.png", false);
    // Two columns, matching the i % 2 placement in fillHeroTable.
    f.heroTable->setColumnCount(2);
    connect(f.btnClose, SIGNAL(clicked()), this, SLOT(onBtnClose()));
    connect(f.btnDonate, SIGNAL(clicked()), this, SLOT(onBtnDonate()));
    connect(f.heroTable, &QTableWidget::cellClicked, this, &CWDialogArtifactIntro::onCellClicked);
}

CWDialogArtifactIntro::~CWDialogArtifactIntro() = default;

// Lays out the widgets at fixed positions. Parents are created before their children, and the mask
// before the container, so that the container is stacked above it.
void CWDialogArtifactIntro::setupForm()
{
    setObjectName("CWDialogArtifactIntro");
    resize(1280, 730);
    Form& f = *ui_;
    f.maskLabel = new QLabel(this);
    f.maskLabel->setObjectName("maskLabel");
    f.maskLabel->setGeometry(0, 0, 1280, 730);
    f.maskLabel->setStyleSheet("background-color: rgba(0, 0, 0, 200);");
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(260, 109, 759, 512);
    f.container->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the background picture from being applied to the child widgets as
    // well.
    f.container->setStyleSheet("#container\n{\nbackground-image: url(:/newLauncher/userData/artifact/bg.png);\n}");
    f.lblTitle = new QLabel(f.container);
    f.lblTitle->setObjectName("lblTitle");
    f.lblTitle->setGeometry(0, 0, 174, 45);
    f.lblTitle->setStyleSheet("background-image: url(:/newLauncher/userData/artifact/t1.png);");
    f.btnClose = new CWSimpleButton(f.container);
    f.btnClose->setObjectName("btnClose");
    f.btnClose->setGeometry(718, 13, 24, 24);
    f.btnClose->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    f.wgtArtifact = new QWidget(f.container);
    f.wgtArtifact->setObjectName("wgtArtifact");
    f.wgtArtifact->setGeometry(17, 59, 512, 346);
    f.wgtArtifact->setAttribute(Qt::WA_StyledBackground, true);
    f.wgtBg = new QWidget(f.wgtArtifact);
    f.wgtBg->setObjectName("wgtBg");
    // A strip along the bottom edge of the picture: 292 + 54 = 346, the height of wgtArtifact. The
    // name, count and donate button sit on it.
    f.wgtBg->setGeometry(0, 292, 512, 54);
    f.wgtBg->setAttribute(Qt::WA_StyledBackground, true);
    f.wgtBg->setStyleSheet("#wgtBg\n{\nbackground-color: rgba(5, 0, 3, 140);\n}");
    f.lblName = labelFormat(new QLabel(f.wgtBg));
    f.lblName->setObjectName("lblName");
    f.lblName->setGeometry(19, 10, 131, 25);
    f.lblName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.lblName->setStyleSheet(QString::fromUtf8("#lblName\n{\n    color: #aa8762;\n    font:75 16px \"微软雅黑\";\n}"));
    f.lblCount = new QLabel(f.wgtBg);
    f.lblCount->setObjectName("lblCount");
    f.lblCount->setGeometry(150, 10, 71, 25);
    f.lblCount->setStyleSheet("font:75 24px \"Arial\";\ncolor:#aa8762;\n");
    f.btnDonate = new CWGeneralButton(f.wgtBg);
    f.btnDonate->setObjectName("btnDonate");
    f.btnDonate->setGeometry(390, 10, 102, 35);
    f.lblHeroTitle = new QLabel(f.container);
    f.lblHeroTitle->setObjectName("lblHeroTitle");
    f.lblHeroTitle->setGeometry(590, 65, 101, 21);
    f.lblHeroTitle->setAlignment(Qt::AlignCenter);
    f.lblHeroTitle->setStyleSheet(QString::fromUtf8("color: #aa8762;\nfont: 16px \"微软雅黑\";"));
    f.lblHeroTitle->setText(QString::fromUtf8("可兑换的英雄"));
    f.wgtHeroes = new QWidget(f.container);
    f.wgtHeroes->setObjectName("wgtHeroes");
    f.wgtHeroes->setGeometry(550, 100, 181, 301);
    f.heroTable = new QTableWidget(f.wgtHeroes);
    f.heroTable->setObjectName("heroTable");
    f.heroTable->setGeometry(0, 0, 181, 301);
    setupArtifactGrid(f.heroTable);
    f.wgtStoryBg = new QWidget(f.container);
    f.wgtStoryBg->setObjectName("wgtStoryBg");
    f.wgtStoryBg->setGeometry(17, 410, 726, 88);
    f.wgtStoryBg->setAttribute(Qt::WA_StyledBackground, true);
    f.wgtStoryBg->setStyleSheet("#wgtStoryBg{background-color: rgba(5, 0, 3, 140);}");
    f.lblGbTitle = new QLabel(f.wgtStoryBg);
    f.lblGbTitle->setObjectName("lblGbTitle");
    f.lblGbTitle->setGeometry(14, 0, 96, 31);
    f.lblGbTitle->setStyleSheet(QString::fromUtf8("color: #aa8762;\nfont: 16px \"微软雅黑\";"));
    f.lblGbTitle->setText(QString::fromUtf8("故事背景"));
    f.lblBgStory = new QLabel(f.wgtStoryBg);
    f.lblBgStory->setObjectName("lblBgStory");
    f.lblBgStory->setGeometry(14, 34, 711, 51);
    f.lblBgStory->setWordWrap(true);
    // Plain text, so that markup characters in a story are displayed as written instead of being
    // interpreted.
    f.lblBgStory->setTextFormat(Qt::PlainText);
    f.lblBgStory->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.lblBgStory->setStyleSheet(QString::fromUtf8("color: #84838e;\nfont: 12px \"微软雅黑\";"));
}

void CWDialogArtifactIntro::setArtifact(const Artifact* artifact)
{
    if (!artifact)
        return;
    // Has to be set before fillHeroTable and showCount, which dereference artifact_ without a
    // check of their own.
    artifact_ = artifact;
    Form& f = *ui_;
    f.wgtArtifact->setStyleSheet(
        "#wgtArtifact{border-image: " + gameDataPictureUrl("relic/" + artifact->largeImage()) + "}");
    const QString name = artifactIntroDisplayNameOf(artifact);
    f.lblName->setText(name);
    // The name's font comes from its style sheet.
    f.lblName->ensurePolished();
    // The count follows the name at a gap of 10 pixels. For a name 60 pixels wide it moves to x 19
    // + 60 + 10 = 89; its y stays as laid out.
    f.lblCount->move(f.lblName->x() + QFontMetrics(f.lblName->font()).horizontalAdvance(name) + 10, f.lblCount->y());
    f.lblBgStory->setText(QString::fromUtf8(artifact->story().c_str()));
    fillHeroTable();
    showCount();
}

// Requires artifact_ to be set. Holding none shows \"x0\" and disables the button; from one copy
// on it is enabled. The daily limit plays no part here and is checked in the donation dialog.
void CWDialogArtifactIntro::showCount()
{
    ui_->lblCount->setText("x" + QString::number(artifact_->heldCount()));
    ui_->btnDonate->setEnabled(artifact_->heldCount() >= 1);
}

// Rebuilds the grid from the artifact's targets, filling it row by row with two cells each.
// Requires artifact_ to be set.
void CWDialogArtifactIntro::fillHeroTable()
{
    QTableWidget* table = ui_->heroTable;
    const std::vector<IProduct*>& targets = artifact_->requiredBy();
    // A cell whose target shows nothing is left empty, never with another artifact's hero.
    table->setRowCount(0);
    // Rounds up to whole rows: 5 targets give (5 + 1) / 2 = 3 rows, the last with one free cell,
    // and no targets give 0. Going through zero rows just before destroys the previous cards.
    table->setRowCount(int((targets.size() + 1) / 2));
    for (int c = 0; c < 2; ++c)
        table->setColumnWidth(c, 80);
    for (int r = 0; r < table->rowCount(); ++r)
        table->setRowHeight(r, 74);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const IProduct* target = targets[i];
        // A skipped target still uses up its index, so the others keep their places: if target 1
        // is skipped, row 0 column 1 stays blank and target 2 still opens row 1.
        if (!target || !target->isFlag3Set())
            continue;
        CWWidgetArtifactHeroCard* card = nullptr;
        if (target->productType() == ProductTypeHero) {
            card = new CWWidgetArtifactHeroCard();
            // The product type checked above is what justifies this unchecked downcast.
            card->setHero(static_cast<const HeroProduct*>(target));
            // Connected per card, because the slots find out which card was entered through
            // sender().
            connect(card, &CWWidgetArtifactHeroCard::enter, this, &CWDialogArtifactIntro::onEnterCell);
            connect(card, &CWWidgetArtifactHeroCard::leave, this, &CWDialogArtifactIntro::onLeaveCell);
        } else if (target->productType() == ProductTypeSkin) {
            card = new CWWidgetArtifactHeroCard();
        }
        // The table takes ownership of the parentless card. Index 3 lands in row 1, column 1.
        // Products of other types leave card null, and their cell stays empty.
        if (card)
            table->setCellWidget(int(i / 2), int(i % 2), card);
    }
}

void CWDialogArtifactIntro::onBtnClose()
{
    // The dialog is closed before closeSig is emitted, so whoever handles the signal sees it
    // already hidden.
    close();
    emit closeSig();
}

void CWDialogArtifactIntro::onBtnDonate()
{
    // Only passes the artifact on; the count shown here changes later, through onDonateResponse.
    if (artifact_)
        UISignals::instance()->showArtifactDonate(artifact_);
}

void CWDialogArtifactIntro::onCellClicked(int row, int column)
{
    const CWWidgetArtifactHeroCard* card =
        qobject_cast<const CWWidgetArtifactHeroCard*>(ui_->heroTable->cellWidget(row, column));
    // An empty cell yields a null widget and thus a null card, and a card may have no hero set, so
    // both are checked before the page is requested.
    if (card && card->hero() && card->hero()->productType() == ProductTypeHero)
        UISignals::instance()->showHeroIntroPage(card->hero());
}

void CWDialogArtifactIntro::onEnterCell()
{
    // sender() is only meaningful while a signal is being delivered; called directly, this slot
    // gets null and does nothing.
    const CWWidgetArtifactHeroCard* card = qobject_cast<const CWWidgetArtifactHeroCard*>(sender());
    if (card && card->hero())
        UISignals::instance()->showArtifactTip(card, card->hero());
}

// Needs no sender, since hiding the tip does not depend on which card was left.
void CWDialogArtifactIntro::onLeaveCell()
{
    UISignals::instance()->hideArtifactTip();
}

void CWDialogArtifactIntro::onDonateResponse(boost::shared_ptr<void> answer)
{
    // Unchecked cast: the answer has to contain the product id as a std::string. A null answer or
    // the id of another artifact leaves the display alone.
    const auto* id = static_cast<const std::string*>(answer.get());
    if (!id || !artifact_ || *id != artifact_->id())
        return;
    showCount();
}

void CWDialogArtifactIntro::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The default handling in QDialog calls reject(), which would hide the dialog without
        // emitting closeSig.
        onBtnClose();
        return;
    }
    QDialog::keyPressEvent(event);
}
