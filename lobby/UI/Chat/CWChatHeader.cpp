/*
 * Shows the local player's name, level, status text and status light as four labels placed by
 * hand. The owner pushes in the name, signature and light through the setters, while the level
 * also refreshes itself from a level-changed signal held for the header's lifetime. The name's
 * measured width decides where the level label stands, so setNickname() is also the layout step.
 */
#include "UI/Chat/CWChatHeader.h"
#include "UI/Toolkit/UICommonFun.h"

#include "DataPool/LogicState.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcChatState.h"
#include "Services/UISvcPersonalInfo.h"
#include "UiMsg.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// The style goes through fromUtf8 because some sheets name a font in Chinese characters.
QLabel* chatHeaderMakeLabel(QWidget* parent, const char* name, QRect geometry, const char* style)
{
    QLabel* label = new QLabel(parent);
    label->setObjectName(name);
    labelFormat(label);
    label->setGeometry(geometry);
    label->setStyleSheet(QString::fromUtf8(style));
    return label;
}

} // namespace

CWChatHeader::CWChatHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetChatHeader");
    resize(597, 42);
    setWindowTitle("Form");
    setStyleSheet(QString());
    ui_.lblSignature = chatHeaderMakeLabel(this, "lblSignature", QRect(224, 16, 51, 16),
                                           "font: 12px \"微软雅黑\";\ncolor: #818693;");
    ui_.lblSignature->setTextFormat(Qt::PlainText); // the player's own words
    ui_.lblSignature->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ui_.lblStatusIndicator = chatHeaderMakeLabel(this, "lblStatusIndicator", QRect(210, 18, 11, 11),
        "background-image:url(:/newRes/lobby_ui/static_icon/status_indicator_online.png);");
    ui_.lblName = chatHeaderMakeLabel(this, "lblName", QRect(20, 11, 131, 21),
                                      "font: 16px \"微软雅黑\";\ncolor: #b9916b;");
    ui_.lblName->setTextFormat(Qt::PlainText); // the player's own words
    ui_.lblLevel = chatHeaderMakeLabel(this, "lblLevel", QRect(150, 16, 61, 16),
                                       "font: 12px \"arial\";\ncolor: #8a6a52;");
    // These three texts are fillers that stand until the owner and the level signal bring real
    // values.
    ui_.lblSignature->setText(QCoreApplication::translate("WidgetChatHeader", "离线"));
    ui_.lblName->setText(QCoreApplication::translate("WidgetChatHeader", "不要问我从哪里来"));
    ui_.lblLevel->setText(QCoreApplication::translate("WidgetChatHeader", "LV 111111"));
    // Scoped to the header: the panel that holds it may go before the service.
    levelChanged_ = UiMsg::SelfLevel_Changed_Notify.connect([this] { updatePersonalInfo(); });
}

// The signal's lambda holds a bare this, so the link is cut before any member or child label is
// torn down.
CWChatHeader::~CWChatHeader()
{
    levelChanged_.disconnect();
}

// Takes the level from the personal info service; without that service the old text stays. The
// label isn't moved, since its place depends on the name alone.
void CWChatHeader::updatePersonalInfo()
{
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    if (info)
        ui_.lblLevel->setText("LV " + QString::number(info->getSelfLevel()));
}

void CWChatHeader::setNickname(const QString& name)
{
    ui_.lblName->setText(name);
    if (const boost::shared_ptr<Data::ChatStructure> chat = uiChatState())
        ui_.lblLevel->setText("LV " + QString::number(chat->getLevel()));
    // Measured from the text and not from the label, which is 131 pixels wide at x 20. A name 80
    // pixels wide puts the level at 20 + 80 + 10 = 110, and one 200 pixels wide puts it at 230.
    // The move happens even when there is no chat state to read a level from.
    const int textWidth = QFontMetrics(ui_.lblName->font()).horizontalAdvance(name);
    ui_.lblLevel->move(ui_.lblName->x() + textWidth + 10, ui_.lblLevel->y());
}

QString CWChatHeader::nickname() const
{
    return ui_.lblName->text();
}

void CWChatHeader::setSignature(const QString& text)
{
    ui_.lblSignature->setText(text);
}

QString CWChatHeader::signature() const
{
    return ui_.lblSignature->text();
}

// An unknown value is still remembered and returned by indicatorColor(), but the light keeps its
// last picture.
void CWChatHeader::setIndicatorColor(int color)
{
    indicatorColor_ = color;
    switch (color) {
    case GREEN:
        ui_.lblStatusIndicator->setStyleSheet("background-image:url(:/newLauncher/chat/online.png);");
        break;
    case YELLOW:
        ui_.lblStatusIndicator->setStyleSheet("background-image:url(:/newLauncher/chat/ingame.png);");
        break;
    case GREY:
        ui_.lblStatusIndicator->setStyleSheet("background-image:url(:/newLauncher/chat/offline.png);");
        break;
    default:
        break;
    }
}
