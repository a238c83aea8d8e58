/*
 * Builds a form for a game room's name, map, spectators and password, and turns its fields into a
 * create request. setupUi lays out the widgets, the constructor wires them, and reset fills in the
 * defaults. While the name changes, its length decides whether the create button is enabled; the
 * click then checks the name against the word filter and either opens a popup, keeping the form
 * open, or hands over the packet. Sending and cancelling both end in closeCreateRoom, which leaves
 * the closing to the receiver.
 */
#include "UI/TMM/CWWidgetCreateRoom.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_CREATE_Packet.h"
#include "Msg/PublicRoom.h"
#include "Services/UISvcChatState.h"
#include "SingletonT.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "config/GameConfig.h"
#include "config/TextFilter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const char* const kCreateRoomPath = "UI\\TMM\\CWWidgetCreateRoom";
const char* const kCreateRoomLabelStyle = "font: 14px \"Microsoft YaHei\";\ncolor: #b9916b;";

QLabel* formLabel(QWidget* parent, const char* name, QRect geometry, const QString& text)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(geometry);
    l->setStyleSheet(kCreateRoomLabelStyle);
    l->setText(text);
    return l;
}

QRadioButton* formRadio(QWidget* parent, const char* name, QRect geometry, const QString& text)
{
    QRadioButton* r = new QRadioButton(parent);
    r->setObjectName(name);
    r->setGeometry(geometry);
    r->setText(text);
    return r;
}

// The context string must match the one in the translation files and differs from the class name.
// Text without a translation comes back unchanged.
QString createRoomTr(const char* text)
{
    return QCoreApplication::translate("WidgetCreateRoom", text);
}

} // namespace

void Ui::WidgetCreateRoom::setupUi(QWidget* form)
{
    form->setObjectName("WidgetCreateRoom");
    form->resize(466, 307);
    form->setAttribute(Qt::WA_TranslucentBackground);
    form->setStyleSheet(
        "QRadioButton{font: 12px \"Microsoft YaHei\"; color: #b9926b;}\n"
        "QRadioButton::indicator:unchecked{image: url(:/newLauncher/gameroom/check_box01.png);}\n"
        "QRadioButton::indicator:checked{image: url(:/newLauncher/gameroom/check_box02.png);}\n"
        "QComboBox, #roomNameContent{color: #b9916b; font: 14px; padding-left: 8px; background-color: rgba(5, 0, 3, 140); border: none;}\n"
        "QComboBox::down-arrow{image: url(:/newLauncher/chat/dropdown.png);}\n"
        "QComboBox::down-arrow:on{image: url(:/newLauncher/chat/dropdown_hover.png);}\n"
        "#passWordContent{color: #685540; font: 14px \"Arial\"; background-color: rgba(5, 0, 3, 140); border: none;}");
    // Created first so that it lies beneath the widgets made after it, which Qt stacks above
    // earlier siblings.
    backWindow = new QLabel(form);
    backWindow->setObjectName("backWindow");
    backWindow->setGeometry(0, 0, 447, 295);
    backWindow->setStyleSheet("border-image: url(:/newLauncher/gameroom/bg01.png);");
    roomName = formLabel(form, "roomName", QRect(37, 70, 71, 21), createRoomTr("房间名称"));
    mapLabel = formLabel(form, "mapLabel", QRect(37, 110, 61, 21), createRoomTr("游戏地图"));
    map = new QComboBox(form);
    map->setObjectName("map");
    map->setGeometry(113, 108, 281, 26);
    map->setFrame(false);
    // The order of the items matters: clickCreateRoomBtn sends index 0 as brackmoor and any other
    // index as duskhollow, so a third item would go out as duskhollow too.
    map->addItem(createRoomTr("经典地图"));
    map->addItem(createRoomTr("Duskhollow"));
    audience = formLabel(form, "audience", QRect(37, 148, 61, 21), createRoomTr("允许观战"));
    yes = formRadio(form, "yes", QRect(114, 151, 45, 21), createRoomTr("是"));
    no = formRadio(form, "no", QRect(169, 151, 45, 21), createRoomTr("否"));
    yes->setChecked(true);
    passWord = formLabel(form, "passWord", QRect(37, 185, 71, 21), QString());
    // One label shows two sizes and colours, so it takes rich text; the spans' own styles win over
    // the label's style sheet.
    passWord->setTextFormat(Qt::RichText);
    passWord->setText(QString("<span style=\"font-size:14px; color:#b9916b;\">%1</span>"
                              "<span style=\"font-size:12px; color:#6c5342;\">%2</span>")
                          .arg(createRoomTr("密 码 "), createRoomTr("可选")));
    roomNameContent = new QLineEdit(form);
    roomNameContent->setObjectName("roomNameContent");
    roomNameContent->setGeometry(113, 67, 281, 26);
    roomNameContent->setMaxLength(20);
    passWordContent = new QLineEdit(form);
    passWordContent->setObjectName("passWordContent");
    passWordContent->setGeometry(113, 185, 281, 26);
    passWordContent->setMaxLength(10);
    passWordContent->setEchoMode(QLineEdit::Password);
    passWordContent->setFrame(false);
    cancelButton = new CWGeneralButton(form);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setGeometry(170, 238, 102, 35);
    createRoomButton = new CWGeneralButton(form);
    createRoomButton->setObjectName("createRoomButton");
    createRoomButton->setGeometry(293, 238, 102, 35);
    closeButton = new CWSimpleButton(form);
    closeButton->setObjectName("closeButton");
    closeButton->setGeometry(406, 10, 24, 24);
    closeButton->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
}

// Call reset before the form is shown: setupUi leaves the name empty, and activeCreateBtn runs
// only when the text changes, so nothing here has checked the length yet.
CWWidgetCreateRoom::CWWidgetCreateRoom(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::WidgetCreateRoom)
{
    m_ui->setupUi(this);
    m_ui->cancelButton->setupButton(":/newLauncher/gameroom/cancle.png", QString(), true);
    m_ui->createRoomButton->setupButton(":/newLauncher/gameroom/createroom.png", QString(), false);
    m_ui->closeButton->applyPreset(0, 1);
    m_ui->closeButton->setScales(0.9, 1.0, 0.95, 0.8);
    m_ui->closeButton->setAlphas(0.9, 1.0, 1.0, 0.3);
    connect(m_ui->createRoomButton, SIGNAL(clicked()), this, SLOT(clickCreateRoomBtn()));
    connect(m_ui->closeButton, SIGNAL(clicked()), this, SLOT(clickCancelBtn()));
    connect(m_ui->cancelButton, SIGNAL(clicked()), this, SLOT(clickCancelBtn()));
    connect(m_ui->roomNameContent, SIGNAL(textChanged(const QString&)), this, SLOT(activeCreateBtn(const QString&)));
}

void CWWidgetCreateRoom::reset()
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    const std::string self = chat ? chat->getSelfName() : std::string();
    // Both parts are read as UTF-8. The suffix alone has three characters, so the default meets
    // the minimum of activeCreateBtn even without a chat state. The field keeps 20 characters: a
    // name of 19 plus the suffix makes 22, and the last two are cut.
    m_ui->roomNameContent->setText(QString::fromUtf8((self + "的房间").c_str()));
    m_ui->passWordContent->clear();
    m_ui->createRoomButton->setEnabled(true);
    m_ui->yes->setChecked(true);
    m_ui->no->setChecked(false);
    m_ui->map->setCurrentIndex(0);
}

// Counts UTF-16 units of the untrimmed text, so spaces count too: "ab" disables the button, "abc"
// enables it.
void CWWidgetCreateRoom::activeCreateBtn(const QString& text)
{
    m_ui->createRoomButton->setEnabled(text.length() >= 3);
}

void CWWidgetCreateRoom::clickCancelBtn()
{
    emit closeCreateRoom();
}

void CWWidgetCreateRoom::clickCreateRoomBtn()
{
    const std::wstring name = m_ui->roomNameContent->text().toStdWString();
    int start = 0;
    int count = 0;
    // A match refuses the name before a packet is built, and the form stays open with its text so
    // that the player can correct it.
    if (SingletonT<config::TextFilter>::getInstance()->findNext(name.c_str(), int(name.size()), start, count)) {
        showInvalidNamePopup();
        return;
    }
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CREATE_Packet> room(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CREATE_Packet);
    room->gameVersion = config::GameConfig::getInstance().getGameVersion();
    room->name = m_ui->roomNameContent->text().toUtf8().toStdString();
    // The same for each room made here; of the packet's fields only the name, map, password and
    // spectator capacity depend on the form.
    room->roomKind = 2;
    room->roomOption = 5;
    if (m_ui->map->currentIndex() == 0) {
        room->mapId = 2;
        room->mapKey = "brackmoor";
    } else {
        room->mapId = 3;
        room->mapKey = "duskhollow";
    }
    room->modeCode = "ap";
    room->optionCode = "DX";
    room->flag5 = 0;
    room->flag3 = 0;
    room->flag4 = 1;
    room->flag6 = 1;
    room->password = m_ui->passWordContent->text().toUtf8().toStdString();
    room->spectatorCapacity = m_ui->yes->isChecked() ? 10 : 0;
    room->reserved = 0;
    Msg::PublicRoom::Ui2UilogicCreateGameRoom(room, kCreateRoomPath, __LINE__,
                                              "CWWidgetCreateRoom::clickCreateRoomBtn");
    // Emitted without waiting for an answer, and the same signal as for cancelling, so the
    // receiver can't tell from it whether a request was sent.
    emit closeCreateRoom();
}

// The popup is built at the first refusal and reused after that. Its message is set again each
// time, so a reused popup shows the text just read.
void CWWidgetCreateRoom::showInvalidNamePopup()
{
    const QString text = SingletonT<UITranslation>::getInstance()->invalidRoomNameText;
    if (!m_invalidNamePopup)
        m_invalidNamePopup = new CWDialogGeneral(this, text, 2, 0);
    m_invalidNamePopup->setDialogType(1);
    m_invalidNamePopup->setMessage(text);
    m_invalidNamePopup->show();
    m_invalidNamePopup->raise();
}
