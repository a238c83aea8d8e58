/*
 * Shows the artifacts of one category as cards in a grid, the held ones first and the others after
 * them on demand. The category buttons, the check box and the donation signal all end in refresh,
 * which reads the catalog again and builds every card anew from category_ and showNotOwned_.
 * Clicking a card asks UISignals to open that artifact's introduction. A button's position doubles
 * as its category number, so the button lists here have to share one order.
 */
#include "UI/Profile/CWWidgetArtifactPage.h"

#include "Controllers/UISignals.h"
#include "UI/Profile/CWWidgetArtifactCard.h"
#include "Products/Artifact.h"
#include "Products/ProductLists.h"
#include "Products/StoreDataService.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// One category button: its object name, its UTF-8 tooltip, the middle part of its picture names,
// and its place in the row. The button has no text, so the label appears only as the tooltip.
struct CategoryButton
{
    const char* name;
    const char* label;
    const char* image;
    int x;
    int width;
};

// The order carries meaning: entry i is paired with places[i] in setupForm, and the same index
// later becomes category_.
const CategoryButton kCategories[] = {
    {"btnAllType", "全部", "all", 30, 74},         {"btnZodiac", "黄道十二宫", "zodiac", 110, 78},
    {"btnGreece", "希腊", "greece", 194, 74},      {"bntNEUR", "北欧", "north_europe", 274, 74},
    {"btnEgypt", "埃及", "egypt", 354, 74},        {"btnBible", "圣传", "bible", 434, 74},
    {"btnFantasy", "奇幻", "fantasy", 514, 74},
};

// Checked and hovered share one picture: the key "egypt" uses btn_egypt_hover.png for both.
QString artifactPageIndicatorSheet(const QString& key)
{
    const QString base = ":/newLauncher/userData/artifact/btn_" + key;
    return QString("QRadioButton::indicator{width: 74px; height: 23px;}"
                   "QRadioButton::indicator:unchecked{image: url(%1.png);}"
                   "QRadioButton::indicator:unchecked:hover{image: url(%1_hover.png);}"
                   "QRadioButton::indicator:checked{image: url(%1_hover.png);}"
                   "QRadioButton::indicator:disabled{image: url(%1_disabled.png);}")
        .arg(base);
}

} // namespace

// Shared with the exchange page: a grid without lines, headers, selection or editing.
void setupArtifactGrid(QTableWidget* table)
{
    table->setShowGrid(false);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Turns off selection only; cellClicked is still emitted, and both pages rely on it.
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setFrameShape(QFrame::NoFrame);
    // The exchange page's 8 columns of 140 take 1120 of the table's 1160 pixels, so it needs no
    // sideways scrolling.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet("QTableWidget{background: transparent;}");
}

CWWidgetArtifactPage::CWWidgetArtifactPage(QWidget* parent) : CWidgetProductListBase(parent), ui_(new Form())
{
    setupForm();
    Form& f = *ui_;
    // Same order as kCategories, because onOptionClicked turns the index in this list into the
    // category.
    categoryButtons_ = {f.btnAllType, f.btnZodiac, f.btnGreece, f.bntNEUR, f.btnEgypt, f.btnBible, f.btnFantasy};
    // Both boxes are set ahead of the connects below, so neither slot runs and no refresh starts
    // from here.
    f.btnAllType->setChecked(true);
    f.btnOwned->setChecked(true);
    connect(f.tableArtifact, &QTableWidget::cellClicked, this, &CWWidgetArtifactPage::clickCell);
    connect(f.btnOwned, &QCheckBox::toggled, this, &CWWidgetArtifactPage::onBtnOwned);
    for (QRadioButton* button : categoryButtons_)
        connect(button, &QRadioButton::toggled, this, &CWWidgetArtifactPage::onOptionClicked);
    // Qt drops this connection when the page is destroyed, so the shared UISignals object never
    // calls a dead page.
    connect(UISignals::instance(), &UISignals::updateAtrfactPagesSig, this, &CWWidgetArtifactPage::onDonateResponse);
}

CWWidgetArtifactPage::~CWWidgetArtifactPage() = default;

void CWWidgetArtifactPage::setupForm()
{
    setObjectName("CWWidgetArtifactPage");
    resize(1180, 487);
    Form& f = *ui_;
    f.bg = new QLabel(this);
    f.bg->setObjectName("bg");
    f.bg->setGeometry(0, 0, 1180, 487);
    f.bg->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
    f.options = new QWidget(this);
    f.options->setObjectName("options");
    f.options->setGeometry(0, 12, 631, 26);
    // Addresses of the form's members, so that one loop can create the buttons and store each in
    // its own field.
    QRadioButton** places[] = {&f.btnAllType, &f.btnZodiac, &f.btnGreece, &f.bntNEUR,
                              &f.btnEgypt,   &f.btnBible,  &f.btnFantasy};
    // The bound has to match both arrays. A new category needs an entry in each, a higher bound
    // here and a place in categoryButtons_.
    for (std::size_t i = 0; i < 7; ++i) {
        const CategoryButton& c = kCategories[i];
        QRadioButton* button = new QRadioButton(f.options);
        button->setObjectName(c.name);
        button->setGeometry(c.x, 0, c.width, 23);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(QString::fromUtf8(c.label));
        button->setStyleSheet(artifactPageIndicatorSheet(c.image));
        *places[i] = button;
    }
    f.tableArtifact = new QTableWidget(this);
    f.tableArtifact->setObjectName("tableArtifact");
    f.tableArtifact->setGeometry(10, 42, 1160, 445);
    setupArtifactGrid(f.tableArtifact);
    f.btnOwned = new QCheckBox(this);
    f.btnOwned->setObjectName("btnOwned");
    f.btnOwned->setGeometry(1060, 8, 70, 27);
    f.btnOwned->setText(QString::fromUtf8("已拥有"));
    f.btnOwned->setCursor(Qt::PointingHandCursor);
    f.btnOwned->setStyleSheet("QCheckBox{color: #886347; font: 13px;}"
                              "QCheckBox::indicator:unchecked{image: url(:/newLauncher/buttons/shop/uncheck.png);}"
                              "QCheckBox::indicator:checked{image: url(:/newLauncher/buttons/shop/checked.png);}");
}

void CWWidgetArtifactPage::refresh()
{
    owned_.clear();
    notOwned_.clear();
    QTableWidget* table = ui_->tableArtifact;
    // Every row at once: the table lets go of the old cards (it deletes them).
    table->setRowCount(0);

    std::vector<IProduct*> collected;
    // The cast gives null both for a missing list and for one of another type; the grid then ends
    // up empty.
    if (const Artifacts* artifacts = dynamic_cast<const Artifacts*>(
            StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeArtifact)))
        artifacts->collectByType(category_, collected);
    for (IProduct* product : collected) {
        // The static_cast rests on the artifact list holding nothing but Artifact objects. One
        // held copy is enough to count as owned.
        const Artifact* artifact = static_cast<const Artifact*>(product);
        (artifact->heldCount() >= 1 ? owned_ : notOwned_).push_back(artifact);
    }

    // Has to agree with the loops below, which place the artifacts not held only under the same
    // flag.
    const std::size_t n = owned_.size() + (showNotOwned_ ? notOwned_.size() : 0);
    table->setColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c)
        table->setColumnWidth(c, kColumnWidth);
    // Rounds up so that a partly filled last row gets its space: kColumns + 1 cards give 2 rows,
    // and none give 0.
    table->setRowCount(int((n + kColumns - 1) / kColumns));
    for (int r = 0; r < table->rowCount(); ++r)
        table->setRowHeight(r, kRowHeight);

    std::size_t i = 0;
    // The counter i runs on through both loops, so the artifacts not held continue in the row
    // where the held ones stop. At i = kColumns the next row starts at column 0. The table owns
    // each card once it is placed.
    const auto place = [&](const Artifact* artifact) {
        CWWidgetArtifactCard* card = new CWWidgetArtifactCard();
        card->setArtifact(artifact);
        table->setCellWidget(int(i / kColumns), int(i % kColumns), card);
        ++i;
    };
    for (const Artifact* artifact : owned_)
        place(artifact);
    if (showNotOwned_) {
        for (const Artifact* artifact : notOwned_)
            place(artifact);
    }
    table->show();
}

void CWWidgetArtifactPage::onOptionClicked(bool checked)
{
    // The released button of a switch reports too; only the newly checked one counts.
    if (!checked)
        return;
    // Outside a signal sender() is null: no button matches, category_ keeps its value, and the
    // grid is still rebuilt.
    QRadioButton* button = qobject_cast<QRadioButton*>(sender());
    if (button)
        button->setChecked(true);
    // The index is the category: btnEgypt is the fifth button and gives 4.
    for (std::size_t i = 0; i < categoryButtons_.size(); ++i) {
        if (categoryButtons_[i] == button)
            category_ = int32_t(i);
    }
    refresh();
}

void CWWidgetArtifactPage::onBtnOwned(bool checked)
{
    // The ticked box means held artifacts only, hence the negation. Unlike the exchange page, this
    // one reads the catalog again on a toggle.
    showNotOwned_ = !checked;
    refresh();
}

void CWWidgetArtifactPage::onDonateResponse(boost::shared_ptr<void>)
{
    // The payload is ignored; the held counts are read afresh from the catalog instead.
    refresh();
}

void CWWidgetArtifactPage::clickCell(int row, int column)
{
    // Null for the empty cells after the last card, so a click there does nothing.
    const CWWidgetArtifactCard* card =
        qobject_cast<const CWWidgetArtifactCard*>(ui_->tableArtifact->cellWidget(row, column));
    if (card && card->artifact())
        UISignals::instance()->showArtifactIntro(card->artifact());
}

void CWWidgetArtifactPage::onEnterCell()
{
    const CWWidgetArtifactCard* card = qobject_cast<const CWWidgetArtifactCard*>(sender());
    if (card)
        UISignals::instance()->showArtifactTip(card, card->artifact());
}

void CWWidgetArtifactPage::onLeaveCell()
{
    UISignals::instance()->hideArtifactTip();
}
