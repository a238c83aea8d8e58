/*
 * Collects a reason and an optional text about one player and passes them on by signal.
 * setReportInfo() stores the target and resets the form, a click on a reason enables the submit
 * button, and onBtnSubmit() turns the stored ids into numbers, emits both signals and closes. Two
 * text boxes share one place: one holds the placeholder, the other the typed text, and the two
 * event filters swap them as the focus moves. Only the typed box is read for the report.
 */
#include "UI/MatchStats/CWDialogReport.h"

#include "UI/Toolkit/Forms/FormParts.h"

#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <limits>
#include <log4cxx/logger.h>

#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "Controllers/SlotsMainWindow.h"
#include "Products/HeroProduct.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Utils/DecimalText.h"

namespace {

// The position fixes the meaning: button i stands for reason i + 1 and uses the picture icon_(i +
// 1).png.
const char* const kReasonButtons[6] = {"btnFuck", "btnFeeding", "btnFake", "btnKeng", "btnNegative", "btnAFK"};

QString placeholderText()
{
    return QString::fromUtf8("请输入举报内容");
}

// A whole positive decimal account id within 32 bits; 0 for anything else.
unsigned int accountNumber(const std::string& text)
{
    int64_t value = 0;
    // Parsing into 64 bits lets the upper bound be tested before narrowing: 4294967295 is
    // accepted, 4294967296 gives 0.
    if (!parseDecimalInt64(text, value) || value <= 0 || value > std::numeric_limits<uint32_t>::max())
        return 0;
    return static_cast<unsigned int>(value);
}

using matchstats::make;

} // namespace

CWDialogReport::ReasonDefaultFocusInLogic::ReasonDefaultFocusInLogic(QTextEdit* watched, QTextEdit* other, QObject* parent)
    : QObject(parent), watched_(watched), other_(other)
{
}

bool CWDialogReport::ReasonDefaultFocusInLogic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != watched_ || event->type() != QEvent::FocusIn)
        return false;
    watched_->hide();
    other_->show();
    // The other box must be shown before this call, since Qt does not give the focus to a hidden
    // widget until it appears.
    other_->setFocus(Qt::OtherFocusReason);
    // The event is consumed, so the box that was just hidden does not handle a focus it no longer
    // has.
    return true;
}

CWDialogReport::ReportReasonFocusOutLogic::ReportReasonFocusOutLogic(QTextEdit* watched, QTextEdit* other, QObject* parent)
    : QObject(parent), watched_(watched), other_(other)
{
}

bool CWDialogReport::ReportReasonFocusOutLogic::eventFilter(QObject* watched, QEvent* event)
{
    // Only a truly empty box is swapped back; a single space counts as text and keeps it in place.
    if (watched == watched_ && event->type() == QEvent::FocusOut && watched_->toPlainText().isEmpty()) {
        watched_->hide();
        other_->show();
    }
    // The event goes on to the text box, which still has to handle its own loss of focus.
    return false;
}

QString CWDialogReport::reasonText(int reason)
{
    static const char* const kTexts[7] = {"请选择举报原因", "语言攻击", "送人头", "假冒官方", "水平过低", "消极比赛", "挂机"};
    // Any other number gives a null string. Entry 0 is the prompt shown before a choice, so the
    // real reasons start at 1.
    return reason >= 0 && reason <= 6 ? QString::fromUtf8(kTexts[reason]) : QString();
}

CWDialogReport::CWDialogReport(QWidget* parent) : QDialog(parent)
{
    // The widget pointers have no initial values, so the form must be built before anything below
    // uses them.
    buildForm();
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(0, 0, width(), height());
    setModal(true);
    btnQuit_->applyPreset(0, 1);
    btnSubmit_->setupButton(":/newLauncher/report/send.png", ":/newLauncher/report/send_d.png", false);
    btnCancel_->setupButton(":/newLauncher/report/cancel.png", QString(), true);
    // The filters get no QObject parent, so this class owns them and the destructor deletes them.
    focusInLogic_ = new ReasonDefaultFocusInLogic(reasonDefault_, reportReason_);
    focusOutLogic_ = new ReportReasonFocusOutLogic(reportReason_, reasonDefault_);
    reasonDefault_->installEventFilter(focusInLogic_);
    reportReason_->installEventFilter(focusOutLogic_);
    reasonDefault_->setPlainText(placeholderText());
    reasonDefault_->show();
    reportReason_->hide();
    for (int i = 0; i < 6; ++i)
        reasons_[i]->setToolTip(reasonText(i + 1));

    connect(btnQuit_, SIGNAL(clicked()), this, SLOT(close()));
    for (QRadioButton* button : reasons_)
        connect(button, SIGNAL(clicked()), this, SLOT(onReasonToggled()));
    connect(btnSubmit_, SIGNAL(clicked()), this, SLOT(onBtnSubmit()));
    connect(btnCancel_, SIGNAL(clicked()), this, SLOT(close()));
    connect(reportReason_, SIGNAL(textChanged()), this, SLOT(onReasonTextChanged()));
    // The host is looked up only here. If none is installed at this moment, the report signal
    // stays unconnected to the main window for the life of the dialog.
    if (LobbyHost* host = LobbyHost::installed())
        connect(this, SIGNAL(sendReportSig(unsigned int, unsigned int, unsigned int, unsigned int, std::string&)),
            &host->mainWindowSlots(), SLOT(onReport(unsigned int, unsigned int, unsigned int, unsigned int, std::string&)));
}

CWDialogReport::~CWDialogReport()
{
    // The text boxes still exist here, because Qt deletes child widgets later, in the base class
    // destructor.
    reasonDefault_->removeEventFilter(focusInLogic_);
    reportReason_->removeEventFilter(focusOutLogic_);
    delete focusInLogic_;
    delete focusOutLogic_;
}

QWidget* CWDialogReport::child(const char* name) const
{
    // The search covers the whole widget tree and gives null for an unknown name, so the object
    // names set in buildForm() matter to callers as well as to the style sheets.
    return findChild<QWidget*>(name);
}

void CWDialogReport::buildForm()
{
    setObjectName("CWDialogReport");
    resize(1280, 730);
    setWindowOpacity(1.0);
    setAutoFillBackground(false);
    setWindowTitle("CWDialogReport");
    QLabel* background = make<QLabel>(this, "backgroundLabel", 0, 0, 1280, 730);
    background->setStyleSheet("background-color: rgba(0, 0, 0, 200);");
    background->setContextMenuPolicy(Qt::NoContextMenu);
    container_ = make<QWidget>(this, "container", 342, 142, 555, 432);
    // The #container selector keeps the picture on this widget; a bare rule would also apply to
    // its children.
    container_->setStyleSheet("#container { border-image: url(:/newLauncher/report/back.png); }");
    QWidget* widget = make<QWidget>(container_, "widget", 23, 152, 506, 76);
    widget->setAutoFillBackground(false);
    for (int i = 0; i < 6; ++i) {
        // A step of 86 leaves 10 pixels between the 76 wide buttons, and the last one ends at 5 *
        // 86 + 76 = 506, the width of the row.
        reasons_[i] = make<QRadioButton>(widget, kReasonButtons[i], 86 * i, 0, 76, 76);
        reasons_[i]->setStyleSheet(QString("QRadioButton::indicator { width: 76px; height: 76px; "
                                           "image: url(:/newLauncher/report/icon_%1.png); }")
                                       .arg(i + 1));
    }
    selectedBorder_ = make<QWidget>(widget, "selectedBorder", 0, 0, 76, 76);
    selectedBorder_->setStyleSheet("#selectedBorder { border-image: url(:/newLauncher/report/border_select.png); }");
    QLabel* marks[6];
    for (int i = 0; i < 6; ++i) {
        marks[i] = make<QLabel>(widget, QString("lbl%1").arg(i + 1).toLatin1().constData(), 86 * i, 0, 76, 76);
        marks[i]->hide();
    }
    // The last one raised lies on top, which gives buttons, then the border, then the marks.
    for (QRadioButton* button : reasons_)
        button->raise();
    selectedBorder_->raise();
    for (QLabel* mark : marks)
        mark->raise();
    // The border over a button must not swallow the clicks meant for it.
    selectedBorder_->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblAvatar_ = make<QLabel>(container_, "lblAvatar", 23, 66, 68, 68);
    make<QLabel>(container_, "lblBorder", 23, 66, 68, 68)->setStyleSheet("border: 1px solid #3e5b9d;");
    lblNickname_ = make<QLabel>(container_, "lblNickname", 100, 70, 271, 21);
    lblNickname_->setTextFormat(Qt::PlainText);
    lblNickname_->setStyleSheet("color: #b9916b; font: 75 16px \"微软雅黑\";");
    // A sample name, like the match number below; setReportInfo() replaces both.
    lblNickname_->setText(QString::fromUtf8("我是小苹果"));
    lblHint_ = make<QLabel>(container_, "lblHint", 100, 99, 131, 21);
    lblHint_->setStyleSheet("color: #b0b6c4; font: 75 14px \"微软雅黑\";");
    lblHint_->setText(reasonText(0));
    lblMatchID_ = make<QLabel>(container_, "lblMatchID", 102, 20, 300, 16);
    lblMatchID_->setStyleSheet("color:#b9916b; font-family: \"微软雅黑\"; font-weight: 50;");
    lblMatchID_->setText("#548165984136");
    const char* const boxStyle = "background: transparent; color: #384053; font: 75 16px \"微软雅黑\";";
    // Both boxes have the same rectangle, so exactly one of them should be visible at a time.
    reportReason_ = make<QTextEdit>(container_, "reportReason", 25, 243, 504, 110);
    reasonDefault_ = make<QTextEdit>(container_, "reasonDefault", 25, 243, 504, 110);
    for (QTextEdit* box : {reportReason_, reasonDefault_}) {
        box->setStyleSheet(boxStyle);
        box->setFrameShape(QFrame::NoFrame);
        box->setContextMenuPolicy(Qt::NoContextMenu);
    }
    btnQuit_ = make<CWSimpleButton>(container_, "btnQuit", 524, 9, 24, 24);
    btnQuit_->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    btnSubmit_ = make<CWGeneralButton>(container_, "btnSubmit", 290, 375, 120, 36);
    btnCancel_ = make<CWGeneralButton>(container_, "btnCancel", 420, 375, 120, 36);
    for (int i = 0; i < 5; ++i)
        setTabOrder(reasons_[i], reasons_[i + 1]);
    setTabOrder(reasons_[5], reportReason_);
}

void CWDialogReport::setReportInfo(ReportTargetInfo info)
{
    // reason_ is not reset here. The disabled submit button keeps an earlier reason from being
    // sent until onReasonToggled() sets a new one.
    heroKey_ = info.heroKey;
    reporteeId_ = info.reporteeId;
    matchId_ = info.matchId;
    std::string symbol;
    // The cast relies on the lookup being limited to ProductTypeHero. When no hero is found, the
    // symbol stays empty.
    if (const IProduct* hero = StoreDataService::getInstance()->findProductByKind(heroKey_, ProductTypeHero))
        symbol = static_cast<const HeroProduct*>(hero)->getSymbol();
    lblAvatar_->setStyleSheet("border-image:" + gameDataPictureUrl(symbol) + ";");
    lblNickname_->setText(QString::fromStdString(info.nickname));
    lblMatchID_->setText(QString::fromStdString(matchId_));
    // Unchecking one button of an exclusive group is refused while it is the checked one.
    for (QRadioButton* button : reasons_)
        button->setAutoExclusive(false);
    // setChecked() emits no clicked(), so onReasonToggled() does not run during the reset.
    for (QRadioButton* button : reasons_) {
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    selectedBorder_->hide();
    btnCancel_->show();
    btnSubmit_->setEnabled(false);
    reportReason_->clear();
    reportReason_->hide();
    reasonDefault_->setPlainText(placeholderText());
    reasonDefault_->show();
    lblHint_->setText(reasonText(0));
}

void CWDialogReport::onReasonToggled()
{
    // The first five buttons are tested and the sixth is what remains: after a click on it none of
    // the others is checked, and 6 stands.
    int chosen = 6;
    for (int i = 0; i < 5; ++i) {
        if (reasons_[i]->isChecked()) {
            chosen = i + 1;
            break;
        }
    }
    reason_ = chosen;
    // Border and buttons have the same parent, so the geometry can be copied as it is; reason 3
    // puts the border at x 172.
    selectedBorder_->setGeometry(reasons_[chosen - 1]->geometry());
    selectedBorder_->show();
    btnSubmit_->setEnabled(true);
    selectedBorder_->setToolTip(reasonText(chosen));
    lblHint_->setText(reasonText(chosen));
}

void CWDialogReport::onReasonTextChanged()
{
    const QString text = reportReason_->toPlainText();
    if (text.size() <= kMaxReasonLength)
        return;
    const int overflow = text.size() - kMaxReasonLength;
    const int cursor = reportReason_->textCursor().position();
    // The cut ends at the cursor, so it takes the text just entered and not the end of the old
    // text. With 95 characters and 10 pasted at position 20, the overflow is 5 and the cursor 30,
    // so positions 25 to 29 go and the first five pasted characters stay. A cursor nearer to the
    // start than the overflow cuts from 0.
    const int start = std::max(0, cursor - overflow);
    QString shortened = text;
    shortened.remove(start, overflow);
    // Without the blocker, setPlainText() would call this slot again through textChanged().
    const QSignalBlocker blocker(reportReason_);
    reportReason_->setPlainText(shortened);
    // setPlainText() sends the cursor to the start, so it is put back where the cut was made.
    QTextCursor moved = reportReason_->textCursor();
    moved.setPosition(start);
    reportReason_->setTextCursor(moved);
}

void CWDialogReport::onBtnSubmit()
{
    // The local shared pointer keeps the chat state alive through this function even if the shared
    // one is replaced meanwhile.
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    const unsigned int reporter = accountNumber(chat ? chat->getSelfId() : std::string());
    const unsigned int reportee = accountNumber(reporteeId_);
    if (reporter == 0 || reportee == 0) {
        // An unknown player (no entry for the nickname) or no own account: a report would name
        // account 0.
        LOG4CXX_WARN(log4cxx::Logger::getLogger("CWDialogReport"), "report not sent: reported or reporting account unknown");
        close();
        return;
    }
    // A negative result becomes 0 and the report still goes out, whereas an account id of 0 stops
    // it above.
    const unsigned int match = static_cast<unsigned int>(std::max(0, asciiToInt(matchId_)));
    emit sendReportSig(lblNickname_->text());
    std::string text = reportReason_->toPlainText().toUtf8().toStdString();
    // The signal takes a non-const reference, so it needs a named string, and that string lives
    // only until this function returns. Receivers have to be called directly and must not keep the
    // reference.
    emit sendReportSig(match, reporter, reportee, static_cast<unsigned int>(reason_), text);
    close();
}
