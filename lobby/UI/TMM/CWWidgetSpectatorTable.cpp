/*
 * Shows a room's spectators as a grid of small cells and turns a click on a kick button into a
 * signal carrying the seat. The table's entries are the model: adding or removing one changes the
 * list and recreates the cells, while the kick and master setters write both the entries and the
 * live cells without a rebuild. A click goes from the button through the cell's kicked signal to
 * the table, which emits spectatorKicked; the entry stays until a remove method or clearSpectators
 * is called.
 */
#include "UI/TMM/CWWidgetSpectatorTable.h"

#include "Services/UISvcChatState.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {

const int kSpectatorTableColumns = 3;
// Three columns of 157 pixels make 471, the width given to the table widget, so the columns fill
// it without horizontal scrolling, which is switched off.
const int kCellWidth = 157;
const int kCellHeight = 25;
const char* const kSelfStyle = "QLabel { color: rgb(181,134,69); background-color: transparent; }";

} // namespace

WidgetSpectator::WidgetSpectator(QWidget* parent)
    : QWidget(parent)
    , ui_(new Ui::WidgetSpectator)
{
    setObjectName("WidgetSpectator");
    resize(kCellWidth, kCellHeight);
    setStyleSheet("QLabel {\n\tfont: 14px \"Microsoft YaHei\";\n\tcolor: #999999;\n}\n\n"
                  "QLabel:hover {\n\tfont: 14px \"Microsoft YaHei\";\n\tcolor: #bbbbbb;\n}");
    ui_->label = new QLabel(this);
    ui_->label->setObjectName("label");
    ui_->label->setGeometry(-3, -3, 20, 23);
    ui_->label->setAlignment(Qt::AlignCenter);
    ui_->label->setText(QString::fromUtf8("■"));
    ui_->spectatorName = new QLabel(this);
    ui_->spectatorName->setObjectName("spectatorName");
    ui_->spectatorName->setGeometry(13, 0, 116, 23);
    ui_->spectatorName->setIndent(2);
    // A nickname is the player's own text: never markup.
    ui_->spectatorName->setTextFormat(Qt::PlainText);
    ui_->kickSpectator = new CWSimpleButton(this);
    ui_->kickSpectator->setObjectName("kickSpectator");
    ui_->kickSpectator->setGeometry(130, 5, 16, 16);
    ui_->kickSpectator->setStyleSheet(
        "#kickSpectator {\n\tborder-image: url(:/newLauncher/buttons/kick.jpg);\n\tbackground: transparent;\n}");
    // The master flag has the same rectangle as the kick button. Being created later, it is
    // stacked on top and covers the button when both are visible.
    ui_->masterFlag = new QLabel(this);
    ui_->masterFlag->setObjectName("masterFlag");
    ui_->masterFlag->setGeometry(130, 5, 16, 16);
    ui_->masterFlag->setStyleSheet(
        "#masterFlag {\n\tborder-image: url(:/newLauncher/buttons/ower_other.png);\n\tbackground: transparent;\n}");
    ui_->kickSpectator->applyPreset(0, 1);
    ui_->kickSpectator->hide();
    ui_->masterFlag->hide();
    connect(ui_->kickSpectator, SIGNAL(clicked()), this, SLOT(kick()));
}

// Also decides whether this cell is the player's own, by comparing with the chat state's nickname.
// Without a chat state, or with an empty name, the cell counts as someone else's. The own colour
// is set here once, and the hover handlers then leave it alone.
void WidgetSpectator::setName(const std::string& name)
{
    ui_->spectatorName->setText(QString::fromUtf8(name.c_str()));
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    self_ = chat && !name.empty() && name == chat->getSelfName();
    if (self_)
        setLabelStyle(kSelfStyle);
}

// The label is the cell's only store of the name, and setMaster compares against what is read back
// here.
std::string WidgetSpectator::name() const
{
    return ui_->spectatorName->text().toUtf8().toStdString();
}

void WidgetSpectator::setKickHidden(bool hidden)
{
    kickHidden_ = hidden;
    // Allowing the kick is not enough to show the button: the pointer must also be over the cell.
    // Otherwise enterEvent shows it later from the stored flag.
    ui_->kickSpectator->setVisible(underMouse() && !hidden);
}

void WidgetSpectator::setMasterFlag(bool master)
{
    ui_->masterFlag->setVisible(master);
}

void WidgetSpectator::kick()
{
    emit kicked(slot_);
}

// A sheet set on the label itself wins over the cell's sheet, including its hover rule. From the
// first call on, the hover colour therefore comes from the enter and leave handlers; the font
// still comes from the cell's sheet.
void WidgetSpectator::setLabelStyle(const char* style)
{
    ui_->spectatorName->setStyleSheet(style);
    ui_->label->setStyleSheet(style);
}

void WidgetSpectator::enterEvent(QEvent* event)
{
    if (!self_)
        setLabelStyle("QLabel { color: #bbbbbb; background-color: transparent; }");
    ui_->kickSpectator->setVisible(!kickHidden_);
    QWidget::enterEvent(event);
}

void WidgetSpectator::leaveEvent(QEvent* event)
{
    if (!self_)
        setLabelStyle("QLabel { color: #999999; background-color: transparent; }");
    ui_->kickSpectator->hide();
    QWidget::leaveEvent(event);
}

// ---- the table ----------------------------------------------------------------------------------

CWWidgetSpectatorTable::CWWidgetSpectatorTable(QWidget* parent)
    : QWidget(parent)
    , tableWidget_(new QTableWidget(this))
{
    setObjectName("WidgetSpectatorTable");
    resize(470, 74);
    tableWidget_->setObjectName("tableWidget");
    tableWidget_->setGeometry(0, 0, 471, 50);
    tableWidget_->setColumnCount(kSpectatorTableColumns);
    tableWidget_->setShowGrid(false);
    tableWidget_->horizontalHeader()->hide();
    tableWidget_->verticalHeader()->hide();
    tableWidget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableWidget_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tableWidget_->setStyleSheet(
        "QTableWidget {\n\tbackground: transparent;\n\tborder: none;\n\toutline: none;\n}\n"
        "QTableWidget::item {\n\toutline:none;\n\tbackground:transparent;\n\tborder-style:none;\n\tcolor:transparent;\n"
        "\tmargin: 0px;\n\tborder-width: 0px;\n\tpadding: 1px;\n}\n"
        "QTableWidget::item:hover, QTableWidget::item:selected, QTableWidget::item:focus {\n\tbackground: transparent;\n}\n"
        "QScrollBar:vertical {\n\twidth: 8px;\n\tbackground: rgb(125,120,122);\n}\n"
        "QScrollBar::handle:vertical {\n\tbackground: rgba(113,101,108,92);\n}\n"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {\n\theight: 0px;\n}");
}

// The new entry takes over the table-wide kick setting, so a spectator who joins after
// setKickHiddenAll(true) gets no kick button either.
void CWWidgetSpectatorTable::addSpectator(const std::string& name, unsigned char slot)
{
    Entry e;
    e.name = name;
    e.slot = slot;
    e.kickHiddenByRole = kickHidden_;
    entries_.push_back(e);
    rebuild();
}

std::string CWWidgetSpectatorTable::removeSpectatorBySlot(unsigned char slot)
{
    if (entries_.empty())
        return std::string();
    std::string name;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->slot == slot) {
            // The name must be copied before the erase destroys the entry. The erase also
            // invalidates the iterator, so the loop has to stop here; only the first entry with
            // this slot goes.
            name = it->name;
            entries_.erase(it);
            break;
        }
    rebuild();
    return name;
}

void CWWidgetSpectatorTable::removeSpectatorByName(const std::string& name)
{
    if (entries_.empty())
        return;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->name == name) {
            entries_.erase(it);
            break;
        }
    rebuild();
}

void CWWidgetSpectatorTable::clearSpectators()
{
    tableWidget_->clear();
    tableWidget_->setRowCount(0);
    entries_.clear();
}

// Sets the flag in three places: the table for entries added later, the entries for the next
// rebuild, and the cells already on screen.
void CWWidgetSpectatorTable::setKickHiddenAll(bool hidden)
{
    kickHidden_ = hidden;
    for (Entry& e : entries_)
        e.kickHidden = hidden;
    for (int r = 0; r < tableWidget_->rowCount(); ++r)
        for (int c = 0; c < kSpectatorTableColumns; ++c)
            if (WidgetSpectator* cell = cellAt(r, c))
                cell->setKickHidden(hidden);
}

void CWWidgetSpectatorTable::setKickHiddenFor(unsigned char slot, bool hidden)
{
    for (Entry& e : entries_)
        if (e.slot == slot)
            e.kickHidden = hidden;
    for (int r = 0; r < tableWidget_->rowCount(); ++r)
        for (int c = 0; c < kSpectatorTableColumns; ++c)
            if (WidgetSpectator* cell = cellAt(r, c))
                if (cell->slot() == slot)
                    cell->setKickHidden(hidden);
}

// The mark follows the name, not the seat. Every other entry loses it in the same pass, so a name
// that no entry has leaves the table without a mark.
void CWWidgetSpectatorTable::setMaster(const std::string& name)
{
    for (Entry& e : entries_)
        e.master = e.name == name;
    for (int r = 0; r < tableWidget_->rowCount(); ++r)
        for (int c = 0; c < kSpectatorTableColumns; ++c)
            if (WidgetSpectator* cell = cellAt(r, c))
                cell->setMasterFlag(cell->name() == name);
}

// Grid positions past the last entry hold no widget. The cast then gives null, which is why the
// loops over all rows and columns test each cell.
WidgetSpectator* CWWidgetSpectatorTable::cellAt(int row, int column) const
{
    return qobject_cast<WidgetSpectator*>(tableWidget_->cellWidget(row, column));
}

void CWWidgetSpectatorTable::kickSpectator(unsigned char slot)
{
    // The first argument is 2 for every spectator; only the slot tells them apart.
    emit spectatorKicked(2, slot);
}

void CWWidgetSpectatorTable::rebuild()
{
    // No cell of an earlier build may stay.
    tableWidget_->clear();
    tableWidget_->setRowCount(0);
    if (entries_.empty())
        return;
    // Integer division plus one always leaves room for the last entry: 7 entries give 7 / 3 + 1 =
    // 3 rows, and the entry with index 6 lands in row 2, column 0. With a multiple of three the
    // last row stays empty, as 3 entries give 2 rows.
    tableWidget_->setRowCount(int(entries_.size()) / kSpectatorTableColumns + 1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const int row = int(i) / kSpectatorTableColumns;
        const int column = int(i) % kSpectatorTableColumns;
        QTableWidgetItem* item = new QTableWidgetItem();
        item->setSizeHint(QSize(kCellWidth, kCellHeight));
        WidgetSpectator* cell = new WidgetSpectator();
        cell->resize(kCellWidth, kCellHeight);
        cell->setSlot(e.slot);
        cell->setName(e.name);
        cell->setKickHidden(e.kickHiddenByRole || e.kickHidden);
        cell->setMasterFlag(e.master);
        connect(cell, SIGNAL(kicked(unsigned char)), this, SLOT(kickSpectator(unsigned char)));
        // The table takes ownership of both the cell widget and the item, so nothing here deletes
        // them.
        tableWidget_->setCellWidget(row, column, cell);
        tableWidget_->setItem(row, column, item);
    }
    for (int c = 0; c < kSpectatorTableColumns; ++c)
        tableWidget_->setColumnWidth(c, kCellWidth);
    for (int r = 0; r < tableWidget_->rowCount(); ++r)
        tableWidget_->setRowHeight(r, kCellHeight);
}
