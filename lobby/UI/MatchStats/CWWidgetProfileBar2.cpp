/*
 * Lays out the whole bar in code with fixed positions and starts it with placeholder values. The
 * widgets that change later are kept as members and filled by setProfile() and setAvatar(), which
 * are independent and can be called in either order. The gold and reputation numbers have no
 * member and no setter here; their labels start at "0" and can be reached by object name.
 */
#include "UI/MatchStats/CWWidgetProfileBar2.h"

#include "UI/Toolkit/Forms/FormParts.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Services/LobbyQueries.h"

namespace {

using matchstats::make;

// Builds one frame with an icon on the left and a right-aligned number. The name serves both as
// object name and as style selector: "goldWidget" gives "#goldWidget { ... }", which keeps the
// frame picture off the icon and number inside.
QWidget* valueBox(QWidget* parent, const char* name, int y, const char* iconName, const char* icon, const char* valueName)
{
    QWidget* box = make<QWidget>(parent, name, 287, y, 110, 24);
    box->setStyleSheet(QString("#%1 { border-radius: 3px; "
                               "border-image: url(:/newRes/lobby_ui/background_image/balance_panel_bg.png); }")
                           .arg(name));
    make<QLabel>(box, iconName, 5, 2, 20, 20)->setStyleSheet("border-image: " + styleSheetUrl(icon) + ";");
    QLabel* value = make<QLabel>(box, valueName, 40, 2, 62, 20);
    value->setStyleSheet("font: bold 11pt \"Arial\"; color: #afafaf;");
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setText("0");
    return box;
}

} // namespace

CWWidgetProfileBar2::CWWidgetProfileBar2(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetProfileBar2");
    setWindowTitle("Form");
    resize(428, 94);
    QWidget* bar = make<QWidget>(this, "barWidget", 0, 0, 400, 60);
    bar->setStyleSheet("#barWidget { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a3a3a, "
                       "stop:1 #222222); border-radius: 5px; }");
    QWidget* avatar = make<QWidget>(bar, "avatarWidget", 6, 4, 52, 52);
    avatar->setStyleSheet("#avatarWidget { border-image: url(:/newRes/lobby_ui/border_image/avatar_border_s.png); "
                          "background: transparent; }");
    avatarLabel_ = make<QLabel>(avatar, "avatarLabel", 2, 2, 48, 48);
    // The default picture is a style background, drawn beneath the label's pixmap, so it is what
    // shows until setAvatar() supplies one.
    avatarLabel_->setStyleSheet("background-image: url(:/newRes/game_data/user_avatar/avatar.png);");
    avatarLabel_->setAlignment(Qt::AlignCenter);
    levelLabel_ = make<QLabel>(bar, "levelLabel", 64, 10, 29, 29);
    levelLabel_->setStyleSheet("font: bold 12pt \"Arial\"; color: #ababab; background-color: black; border-radius: 2px;");
    levelLabel_->setAlignment(Qt::AlignCenter);
    levelLabel_->setText("0");
    nicknameLabel_ = make<QLabel>(bar, "nicknameLabel", 98, 14, 171, 20);
    // Nicknames are chosen by players; as plain text, one that contains markup is shown literally
    // instead of being rendered.
    nicknameLabel_->setTextFormat(Qt::PlainText);
    nicknameLabel_->setStyleSheet("font: bold 12pt \"微软雅黑\"; color: #c9c9c9;");
    nicknameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    valueBox(bar, "goldWidget", 4, "goldIconLabel", ":/newRes/lobby_ui/static_icon/gold_icon.png", "goldNumLabel");
    valueBox(bar, "reputationWidget", 32, "reputationIconLabel", ":/newRes/lobby_ui/static_icon/reputation_icon.png",
        "reputationValLabel");
    expProgressBar_ = make<QProgressBar>(bar, "expProgressBar", 64, 45, 215, 8);
    expProgressBar_->setStyleSheet("QProgressBar::chunk { background-color: #5DFA27; margin: 1px; border-radius: 2px; }");
    expProgressBar_->setTextVisible(false);
    expProgressBar_->setValue(24);
}

CWWidgetProfileBar2::~CWWidgetProfileBar2() = default;

void CWWidgetProfileBar2::setProfile(QString level, QString nickname, QString experience)
{
    levelLabel_->setText(level);
    nicknameLabel_->setText(nickname);
    bool ok = false;
    const int value = experience.toInt(&ok, 10);
    // Text such as "12.5" fails the conversion and gives 0. QProgressBar ignores a value outside
    // its range, 0 to 100 unless changed through the accessor, so "150" leaves the bar as it was.
    expProgressBar_->setValue(ok ? value : 0);
}

void CWWidgetProfileBar2::setAvatar(bool colour, QString iconId)
{
    const QString path = QString::fromStdString(getAccountIconPath(iconId.toStdString()));
    // The loader's flag asks for grey, the opposite of colour, hence the negation.
    avatarLabel_->setPixmap(QPixmap::fromImage(loadImageFile(path, !colour, 45)));
}
