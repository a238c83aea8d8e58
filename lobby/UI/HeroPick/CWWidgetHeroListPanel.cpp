/*
 * Shows the pickable heroes as a grid of cells and narrows it by role, by religion or to the
 * banned ones. setHeroes turns keys into products kept in heroes_; the filter controls store their
 * choice and call filterHeroes, which picks from heroes_ and has fillTable rebuild the grid. A
 * cell's hero key is held twice, as the text of the item beneath it and as the cell's object name,
 * so cellOf can find a cell by key and a click can read the key from the cell. Clicks just emit
 * signals; marks change when the owner calls selectHero, lockHero or unlockHero.
 */
#include "UI/HeroPick/CWWidgetHeroListPanel.h"

#include "Controllers/UISignals.h"
#include "UI/HeroPick/CWWidgetHeroPreview.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Forms/HeroRoles.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWidgetHeroRoleOption.h"
#include "UI/Toolkit/CWidgetReligionSelector.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Ten columns of 84 pixels take 840 of the table's 850, which leaves room for the 6-pixel scroll
// bar. The horizontal bar is switched off, so a wider grid would be cut at the right edge.
const int kColumns = 10;
const int kCellSize = 84;

// The grid's items draw nothing of their own (the cells cover them) and its scroll bar has the
// pick page's look. The items go by palette and only the scroll bar takes a style sheet: a sheet
// on the grid would style every widget of its hundred cells as well, at each filter click.
const char* const kScrollBarStyle =
    "QScrollBar:vertical{border:none; border-image:url(:/newLauncher/heroPicking/scroll_bar.png); "
    "background-repeat:repeat-y; background-origin:content; background-position:top center; "
    "background-color:transparent; width:6px; margin:0px;}\n"
    "QScrollBar::handle:vertical{width:6px; height:15px; "
    "border-image:url(:/newLauncher/heroPicking/scroll_bar_handle_normal.png);}\n"
    "QScrollBar::handle:vertical:hover{border-image:url(:/newLauncher/heroPicking/scroll_bar_handle_hover.png);}\n"
    "QScrollBar::add-line:vertical{background:transparent; height:0px; subcontrol-position:bottom; "
    "subcontrol-origin:margin;}\n"
    "QScrollBar::sub-line:vertical{background:transparent; height:0px; subcontrol-position:top; "
    "subcontrol-origin:margin;}\n"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:none; height:0px;}";

const char* const kBannedStyle =
    "QCheckBox::indicator{width:16px; height:16px;}\n"
    "QCheckBox::indicator:unchecked{image:url(:/newLauncher/images/ban/gold_s.png);}\n"
    "QCheckBox::indicator:checked{image:url(:/newLauncher/images/ban/gold_l.png);}";

// The grid's items hold the heroes' keys under their cells and draw nothing visible (transparent
// text and highlight). The stock delegate lays out and shapes each key's text to place a cell and
// to paint an item, a hundred and fifty times a filter click; here a cell takes its item's whole
// rectangle, where the stock layout puts it too, and an item paints nothing.
class HeroGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        if (editor)
            editor->setGeometry(option.rect);
    }
};

} // namespace

CWWidgetHeroListPanel::CWWidgetHeroListPanel(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    ui_.tableWidget->setColumnCount(kColumns);
    ui_.btnContract->applyPreset(0, true);

    // These connections are matched by signature text at run time: renaming a slot or changing a
    // parameter type still compiles and then fails with no more than a warning.
    connect(ui_.tableWidget, SIGNAL(cellClicked(int, int)), this, SLOT(on_HeroSelected(int, int)));
    connect(ui_.roles, SIGNAL(roleChanged(HeroRole::Role)), this, SLOT(onFilterRole(HeroRole::Role)));
    connect(ui_.btnContract, SIGNAL(clicked()), this, SLOT(onBtnContractClicked()));
    connect(ui_.religion, SIGNAL(sgIndexChanged(int)), this, SLOT(onReligion(int)));
    connect(UISignals::instance(), SIGNAL(selectRecommandHeroSig(QString)), this,
            SLOT(on_RecommandHeroSelected(QString)));
    // clicked() fires for the user's clicks but not for setChecked(), so onFilterRole can untick
    // the box without coming back through onBanned.
    connect(ui_.banned, SIGNAL(clicked()), this, SLOT(onBanned()));
}

CWWidgetHeroListPanel::~CWWidgetHeroListPanel() = default;

void CWWidgetHeroListPanel::buildForm()
{
    setObjectName("WidgetHeroListPanel");
    resize(860, 558);
    setContextMenuPolicy(Qt::NoContextMenu);
    QTableWidget* table = new QTableWidget(this);
    table->setObjectName("tableWidget");
    table->setGeometry(2, 70, 850, 410);
    QPalette clear = table->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Text, QPalette::Highlight,
                                     QPalette::HighlightedText, QPalette::AlternateBase})
        clear.setColor(role, Qt::transparent);
    table->setPalette(clear);
    table->viewport()->setAutoFillBackground(false);
    table->setAutoFillBackground(false);
    table->setFocusPolicy(Qt::NoFocus); // no focus frame around the current cell
    table->verticalScrollBar()->setStyleSheet(kScrollBarStyle);
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    // A view does not take ownership of its delegate; the table as parent is what deletes it.
    table->setItemDelegate(new HeroGridDelegate(table));
    table->horizontalHeader()->setVisible(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setHighlightSections(false);
    ui_.tableWidget = table;
    ui_.obg = new QLabel(this);
    ui_.obg->setObjectName("obg");
    ui_.obg->setGeometry(0, 0, 860, 51);
    ui_.obg->setStyleSheet("background-color: rgba(0, 0, 0, 120);");
    ui_.bkg = new QLabel(this);
    ui_.bkg->setObjectName("bkg");
    ui_.bkg->setGeometry(0, 0, 860, 558);
    ui_.bkg->setStyleSheet("background-color: rgba(0, 0, 0, 178);");
    ui_.religion = new CWidgetReligionSelector(this);
    ui_.religion->setObjectName("religion");
    ui_.religion->setGeometry(680, 17, 97, 21);
    ui_.religion->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.religion->setStyleSheet("background-color: rgba(34, 39, 49, 140);");
    ui_.btnContract = new CWSimpleButton(this);
    ui_.btnContract->setObjectName("btnContract");
    ui_.btnContract->setGeometry(828, 17, 18, 18);
    ui_.btnContract->setStyleSheet("border-image: url(:/newLauncher/heroPicking/btn_contract_hover.png);");
    ui_.roles = new CWidgetHeroRoleOption(this);
    ui_.roles->setObjectName("roles");
    ui_.roles->setGeometry(10, 8, 648, 35);
    ui_.roles->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.banned = new QCheckBox(this);
    ui_.banned->setObjectName("banned");
    ui_.banned->setGeometry(808, 18, 16, 16);
    ui_.banned->setCursor(Qt::PointingHandCursor);
    ui_.banned->setMouseTracking(false);
    ui_.banned->setFocusPolicy(Qt::NoFocus);
    ui_.banned->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.banned->setStyleSheet(kBannedStyle);
    // Raising in this order sets the stacking, last on top. The two backdrops were created after
    // the table and would otherwise cover it.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.bkg, ui_.obg, ui_.tableWidget, ui_.religion,
                                                      ui_.btnContract, ui_.roles, ui_.banned})
        w->raise();
}

// Replaces the whole set. The grid is filled from heroes_ directly, not through filterHeroes, so
// the current role, religion and banned settings do not narrow it until a filter control is used
// next.
void CWWidgetHeroListPanel::setHeroes(const std::vector<std::string>& keys)
{
    heroes_.clear();
    StoreDataService* store = StoreDataService::getInstance();
    for (const std::string& key : keys) {
        if (IProduct* hero = store->findProductByKind(key, 1))
            heroes_.push_back(hero);
    }
    fillTable(heroes_);
}

// The mode plays no part here. The reset role takes effect at the next filterHeroes; the grid
// itself is not rebuilt.
void CWWidgetHeroListPanel::setPickMode(int)
{
    roleMask_ = HeroRole::All;
}

void CWWidgetHeroListPanel::setupTable(int count)
{
    ui_.tableWidget->setColumnCount(kColumns);
    // Rounds up so that a partly filled last row still counts: 23 heroes give (23 + 9) / 10 = 3
    // rows, 20 give 2 and none gives 0.
    ui_.tableWidget->setRowCount((count + kColumns - 1) / kColumns);
    for (int c = 0; c < kColumns; ++c)
        ui_.tableWidget->setColumnWidth(c, kCellSize);
    for (int r = 0; r < ui_.tableWidget->rowCount(); ++r)
        ui_.tableWidget->setRowHeight(r, kCellSize);
}

// Builds new cells at each call instead of reusing the old ones, so a pointer from cellOf must not
// be kept across a setHeroes or a filter change.
void CWWidgetHeroListPanel::fillTable(const std::vector<IProduct*>& heroes)
{
    ui_.tableWidget->clear();
    ui_.tableWidget->setRowCount(1);
    setupTable(static_cast<int>(heroes.size()));
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const QString key = QString::fromStdString(heroes[i]->key());
        // Made in the grid's viewport, where the grid puts it: a move from another parent would
        // polish the cell and its six children again under the grid's style sheet.
        auto* cell = new CWWidgetHeroPreview(ui_.tableWidget->viewport());
        // on_HeroSelected reads the key back from this name, while cellOf searches the item's
        // text. Both must hold the same key.
        cell->setObjectName(key);
        cell->setProduct(heroes[i]);
        auto* item = new QTableWidgetItem(key);
        item->setTextAlignment(Qt::AlignCenter);
        // Fills row by row: index 23 lands in row 2, column 3. setupTable has already made enough
        // rows for the last index.
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        // The table takes ownership of the item here and of the cell in the next call, so neither
        // is deleted by this class.
        ui_.tableWidget->setItem(row, column, item);
        ui_.tableWidget->setCellWidget(row, column, cell);
    }
}

// Picks from the full heroes_, never from what is on screen, so widening a filter brings heroes
// back. Order is kept from setHeroes.
void CWWidgetHeroListPanel::filterHeroes()
{
    std::vector<IProduct*> shown;
    for (IProduct* hero : heroes_) {
        // Banned mode overrides the other two filters: role and religion are not looked at, though
        // their values stay stored for when the mode ends.
        if (bannedMode_) {
            if (!hero->isFlag5Clear())
                shown.push_back(hero);
            continue;
        }
        if (!heroHasRole(hero, static_cast<HeroRole::Role>(roleMask_)))
            continue;
        // Religion 0 means no restriction. The cast to HeroProduct relies on heroes_ holding
        // nothing but products that were looked up with kind 1.
        if (religion_ != 0 && static_cast<const HeroProduct*>(hero)->getRecordNumber() != religion_)
            continue;
        shown.push_back(hero);
    }
    fillTable(shown);
}

// Searches the grid as it stands, so a hero that the current filter leaves out yields null just
// like an unknown key. Callers have to test the result.
CWWidgetHeroPreview* CWWidgetHeroListPanel::cellOf(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    // Exact keys: one hero's key may lie inside another's.
    const QList<QTableWidgetItem*> found = ui_.tableWidget->findItems(QString::fromStdString(key), Qt::MatchExactly);
    if (found.isEmpty())
        return nullptr;
    return static_cast<CWWidgetHeroPreview*>(ui_.tableWidget->cellWidget(found.first()->row(), found.first()->column()));
}

void CWWidgetHeroListPanel::on_HeroSelected(int row, int column)
{
    // The last row may have places without a cell: with 23 heroes, columns 3 to 9 of row 2 are
    // empty and give null here.
    auto* cell = static_cast<CWWidgetHeroPreview*>(ui_.tableWidget->cellWidget(row, column));
    if (!cell || cell->isLocked())
        return;
    const std::string key = cell->objectName().toStdString();
    // The modifiers must be exactly Shift: with Ctrl held as well, the click counts as a plain
    // selection. A recommendation replaces the selection; the two signals are never sent together.
    if (QGuiApplication::queryKeyboardModifiers() == Qt::ShiftModifier)
        emit heroRecommand(key);
    else
        emit heroSelected(key);
}

void CWWidgetHeroListPanel::on_HeroDoubleClicked(int row, int column)
{
    if (QWidget* cell = ui_.tableWidget->cellWidget(row, column))
        emit heroDoubleClicked(cell->objectName().toStdString());
}

// Takes the same path as a click, so a hero that is locked or not in the current grid is ignored.
void CWWidgetHeroListPanel::on_RecommandHeroSelected(QString heroName)
{
    const QList<QTableWidgetItem*> found = ui_.tableWidget->findItems(heroName, Qt::MatchExactly);
    if (!found.isEmpty() && !heroName.isEmpty())
        on_HeroSelected(found.first()->row(), found.first()->column());
}

void CWWidgetHeroListPanel::lockHero(std::string key)
{
    if (CWWidgetHeroPreview* cell = cellOf(key))
        cell->setLocked(true);
}

void CWWidgetHeroListPanel::unlockHero(std::string key)
{
    if (CWWidgetHeroPreview* cell = cellOf(key))
        cell->setLocked(false);
}

void CWWidgetHeroListPanel::selectHero(const std::string& previousKey, const std::string& newKey)
{
    if (CWWidgetHeroPreview* cell = cellOf(newKey)) {
        cell->setSelected(true);
        cell->showHighlight();
    }
    // When the same hero is selected again, going on would clear the mark that was just set. An
    // empty previousKey, as on the first selection, needs no test because cellOf returns null for
    // it.
    if (previousKey == newKey)
        return;
    if (CWWidgetHeroPreview* cell = cellOf(previousKey)) {
        cell->setSelected(false);
        cell->hideHighlight();
    }
}

void CWWidgetHeroListPanel::onBtnContractClicked()
{
    emit btnContractClicked();
}

// Stored even in banned mode, where the rebuilt grid still shows the banned heroes; the choice
// counts once a role click ends that mode.
void CWWidgetHeroListPanel::onReligion(int religion)
{
    religion_ = religion;
    filterHeroes();
}

void CWWidgetHeroListPanel::onBanned()
{
    bannedMode_ = ui_.banned->isChecked();
    ui_.roles->setAlwaysNotify(bannedMode_);
    filterHeroes();
}

void CWWidgetHeroListPanel::onFilterRole(HeroRole::Role role)
{
    // A repeated role changes nothing and saves a rebuild. In banned mode the same role must pass,
    // since the click is also the way back to the normal grid.
    if (!bannedMode_ && role == roleMask_)
        return;
    if (bannedMode_) {
        bannedMode_ = false;
        ui_.banned->setChecked(false);
    }
    roleMask_ = role;
    filterHeroes();
}
