/*
 * Builds the room browser page by hand at fixed coordinates and routes user actions to the room
 * list, UISignals and the main frame. The constructor fills the Form, sets up the buttons and then
 * connects the signals, so the widgets exist before they are used. Picking a row makes the list
 * emit sgSelectRoom, and slSelectRoom then reads the selected line back to fill the detail panel
 * and enable joining. A refresh empties that panel first and then asks the list to reload. The
 * join button's state follows the selection, because slJoinInRoom does no check of its own.
 */
#include "UI/Window/CWWidgetGameRoom.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "UI/TMM/CWWidgetRoomList.h"
#include "UI/TMM/GameMapInfo.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The label only displays text: it offers no menu and no selection. The parent owns it, so the
// returned pointer must not be deleted by the caller.
QLabel* detailLabel(QWidget* parent, const char* name, QRect geometry, const char* style)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(geometry);
    l->setContextMenuPolicy(Qt::NoContextMenu);
    l->setIndent(0);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setStyleSheet(style);
    return l;
}

} // namespace

CWWidgetGameRoom::CWWidgetGameRoom(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    Form& f = *ui_;
    setObjectName("WidgetGameRoom");
    resize(1280, 630);
    setContextMenuPolicy(Qt::NoContextMenu);
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    // The container is 1184 wide and the parts below line up on that right edge: 4 + 1180 for the
    // title, 934 + 250 for the panel and 1066 + 118 for the create button. Changing one width
    // means moving the others.
    f.container->setGeometry(71, 0, 1184, 570);
    f.container->setContextMenuPolicy(Qt::NoContextMenu);
    f.rooms = new CWWidgetRoomList(f.container);
    f.rooms->setObjectName("rooms");
    f.rooms->setGeometry(0, 50, 924, 474);
    f.title = new QWidget(f.container);
    f.title->setObjectName("title");
    f.title->setGeometry(4, 0, 1180, 45);
    f.title->setContextMenuPolicy(Qt::NoContextMenu);
    // The #title selector keeps this background on the strip itself; without it Qt would apply the
    // rule to the children too.
    f.title->setStyleSheet("#title {\n\tbackground-color: rgba(5, 0, 3, 178);\n}");
    f.timg = new QWidget(f.title);
    f.timg->setObjectName("timg");
    f.timg->setGeometry(0, 0, 270, 45);
    f.timg->setStyleSheet("border-image: url(:/newLauncher/publicroom/title.png);");
    f.close = new CWSimpleButton(f.title);
    f.close->setObjectName("close");
    f.close->setGeometry(1140, 12, 24, 24);
    f.close->setCursor(Qt::PointingHandCursor);
    f.close->setContextMenuPolicy(Qt::NoContextMenu);
    f.close->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);\n");
    f.right = new QWidget(f.container);
    f.right->setObjectName("right");
    f.right->setGeometry(934, 50, 250, 474);
    // This rule has no selector, so it cascades to the children. The labels below therefore set a
    // transparent background, or they would paint the translucent colour a second time.
    f.right->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
    f.stxt = new QLineEdit(f.right);
    f.stxt->setObjectName("stxt");
    // The field ends at 7 + 198 = 205, exactly where the search button starts.
    f.stxt->setGeometry(7, 15, 198, 27);
    f.stxt->setContextMenuPolicy(Qt::NoContextMenu);
    f.stxt->setMaxLength(20);
    f.stxt->setFrame(false);
    f.stxt->setDragEnabled(false);
    f.stxt->setAcceptDrops(false);
    f.stxt->setStyleSheet("color: #adb0bd;\nfont: 12px \"Microsoft YaHei\";\n"
                          "background-color: rgba(108, 96, 109, 61);\nmargin-left: 10px;");
    f.map = new QWidget(f.right);
    f.map->setObjectName("map");
    f.map->setGeometry(5, 90, 240, 252);
    f.map->setContextMenuPolicy(Qt::NoContextMenu);
    f.map->setStyleSheet("background-color: transparent;");
    f.roomtitle = detailLabel(f.right, "roomtitle", QRect(10, 55, 70, 20),
                              "color: #adb0bd;\nfont: 14px \"Microsoft YaHei\";\nbackground-color: transparent;");
    f.sbtn = new QPushButton(f.right);
    f.sbtn->setObjectName("sbtn");
    f.sbtn->setGeometry(205, 15, 35, 27);
    f.sbtn->setCursor(Qt::PointingHandCursor);
    f.sbtn->setFocusPolicy(Qt::NoFocus);
    f.sbtn->setContextMenuPolicy(Qt::NoContextMenu);
    f.sbtn->setStyleSheet("border-image: url(:/newLauncher/images/zoon.png);");
    f.mapname = detailLabel(f.right, "mapname", QRect(5, 350, 240, 20),
                            "color: #a6abb8;\nfont: 14px \"Microsoft YaHei\";\nbackground-color: transparent;");
    f.lhost = detailLabel(f.right, "lhost", QRect(9, 380, 45, 20),
                          "color: #7d7e89;\nfont: 12px \"Microsoft YaHei\";\nbackground-color: transparent;");
    f.lname = detailLabel(f.right, "lname", QRect(55, 380, 190, 20),
                          "color: #adb0bd;\nfont: 12px \"Microsoft YaHei\";\nbackground-color: transparent;");
    f.joinin = new CWGeneralButton(f.container);
    f.joinin->setObjectName("joinin");
    f.joinin->setGeometry(939, 533, 118, 33);
    f.joinin->setCursor(Qt::PointingHandCursor);
    f.joinin->setContextMenuPolicy(Qt::NoContextMenu);
    f.create = new CWGeneralButton(f.container);
    f.create->setObjectName("create");
    f.create->setGeometry(1066, 533, 118, 33);
    f.create->setCursor(Qt::PointingHandCursor);
    f.create->setContextMenuPolicy(Qt::NoContextMenu);
    // Captions that stay fixed; the host's name itself goes into lname when a room is selected.
    f.roomtitle->setText(QCoreApplication::translate("WidgetGameRoom", "房间信息"));
    f.lhost->setText(QCoreApplication::translate("WidgetGameRoom", "房主："));
    QMetaObject::connectSlotsByName(this);

    f.close->applyPreset(0, 1);
    f.joinin->setupButton(":/newLauncher/publicroom/join_idel.png", ":/newLauncher/publicroom/join_disable.png", true);
    f.create->setupButton(":/newLauncher/publicroom/create_idel.png", QString(), false);
    // Nothing is selected yet, so joining stays off until slSelectRoom finds a line.
    f.joinin->setEnabled(false);
    // These connections are matched by their text at run time. Renaming a signal or slot still
    // compiles, but the connection then fails with only a Qt warning.
    connect(f.rooms, SIGNAL(sgRefreshing()), this, SLOT(slRefreshing()));
    connect(f.rooms, SIGNAL(sgSelectRoom()), this, SLOT(slSelectRoom()));
    connect(f.create, SIGNAL(clicked()), this, SLOT(onCreateRoomClicked()));
    connect(f.close, SIGNAL(clicked()), this, SLOT(onClosed()));
    connect(f.joinin, SIGNAL(clicked()), this, SLOT(slJoinInRoom()));
    // Return in the field and the button beside it start the same search.
    connect(f.stxt, SIGNAL(returnPressed()), this, SLOT(slSearchRoom()));
    connect(f.sbtn, SIGNAL(clicked()), this, SLOT(slSearchRoom()));
}

CWWidgetGameRoom::~CWWidgetGameRoom() = default;

// The reply is passed on untouched with its type erased, so the caller must hand over the type
// that the list expects.
void CWWidgetGameRoom::showRooms(boost::shared_ptr<void> reply)
{
    ui_->rooms->showRooms(reply);
}

// CWWidgetGameRoomPages calls this when it switches to page 0, so the browser opens with no search
// text and a fresh list. Clearing the field does not emit returnPressed, so no search is started
// here.
void CWWidgetGameRoom::reset()
{
    ui_->stxt->clear();
    slRefreshing();
}

// Runs both from reset() and on the list's sgRefreshing. The details go first, so that the old
// room is not shown, or joinable, beside a list that is being reloaded.
void CWWidgetGameRoom::slRefreshing()
{
    ui_->lname->clear();
    ui_->mapname->clear();
    ui_->map->setStyleSheet(QString());
    ui_->joinin->setEnabled(false);
    ui_->rooms->refresh();
}

void CWWidgetGameRoom::slSelectRoom()
{
    // The rows are the room list's; without a selected row the panel is emptied.
    if (!ui_->rooms->selectedRoomLine()) {
        ui_->lname->clear();
        ui_->mapname->clear();
        ui_->joinin->setEnabled(false);
        ui_->map->setStyleSheet(QString());
        return;
    }
    // The line belongs to the list, so the pointer is used only within this call and not stored.
    const CWWidgetRoomListOneLine* line = ui_->rooms->selectedRoomLine();
    if (line->mapInfo) {
        ui_->lname->setText(QString::fromUtf8(line->hostName().c_str()));
        ui_->mapname->setText(QString::fromUtf8(line->mapInfo->displayName.c_str()));
        // Setting a sheet replaces the previous one as a whole, so the last preview does not
        // linger under the new one.
        ui_->map->setStyleSheet(
            "border-image: " + styleSheetUrl(QString::fromStdString(line->mapInfo->previewImage)) + ";");
    }
    // Joining depends on a selected line only, not on its map info.
    ui_->joinin->setEnabled(true);
}

// An empty field is passed on as an empty string. The input is capped at 20 characters by the line
// edit.
void CWWidgetGameRoom::slSearchRoom()
{
    ui_->rooms->search(ui_->stxt->text().toStdString());
}

void CWWidgetGameRoom::slJoinInRoom()
{
    ui_->rooms->joinSelectedRoom();
}

void CWWidgetGameRoom::onCreateRoomClicked()
{
    UISignals::instance()->showCreateRoom();
}

// Also called by CWWidgetGameRoomPages when the team hint is closed, not only by the close button.
void CWWidgetGameRoom::onClosed()
{
    UISignals::instance()->closeTeamHint();
    // Without an installed frame there is no hall to go back to, so only the hint is closed.
    if (FrameParts* ui = FrameHost::installedParts())
        ui->slotsMainWindow_.on_GamePageBackToHall_click();
}
