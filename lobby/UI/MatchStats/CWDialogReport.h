#pragma once
// The modal dialog through which the player reports another player of the finished match: one
// of six reasons, an optional text of at most 100 characters, then the report goes to the main
// window's slot adapter and the reported nickname back to the statistics page.
#include <QDialog>

#include <string>

class CWGeneralButton;
class CWSimpleButton;
class QLabel;
class QRadioButton;
class QTextEdit;

struct ReportTargetInfo
{
    std::string nickname;
    std::string heroKey;
    std::string reporteeId;
    std::string matchId;
};

// GUI thread.
class CWDialogReport : public QDialog
{
    Q_OBJECT
public:
    // Swap the placeholder box for the real one when it gets the focus.
    class ReasonDefaultFocusInLogic : public QObject
    {
    public:
        ReasonDefaultFocusInLogic(QTextEdit* watched, QTextEdit* other, QObject* parent = nullptr);
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        QTextEdit* watched_;
        QTextEdit* other_;
    };
    // And back when the real one is left empty.
    class ReportReasonFocusOutLogic : public QObject
    {
    public:
        ReportReasonFocusOutLogic(QTextEdit* watched, QTextEdit* other, QObject* parent = nullptr);
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        QTextEdit* watched_;
        QTextEdit* other_;
    };

    static const int kMaxReasonLength = 100;

    explicit CWDialogReport(QWidget* parent = nullptr);
    ~CWDialogReport() override;

    void setReportInfo(ReportTargetInfo info);
    // The reason texts 0 (no choice yet) to 6.
    static QString reasonText(int reason);
    int reason() const { return reason_; }
    QWidget* child(const char* name) const;

signals:
    void sendReportSig(unsigned int matchID, unsigned int reporterID, unsigned int reporteeID, unsigned int reason,
        std::string& reasonText);
    void sendReportSig(QString nickName);

private slots:
    void onReasonToggled();
    void onBtnSubmit();
    void onReasonTextChanged();

private:
    void buildForm();

    int reason_ = 0;
    std::string heroKey_;
    std::string reporteeId_;
    std::string matchId_;
    ReasonDefaultFocusInLogic* focusInLogic_ = nullptr;
    ReportReasonFocusOutLogic* focusOutLogic_ = nullptr;

    QWidget* container_;
    QRadioButton* reasons_[6];
    QWidget* selectedBorder_;
    QLabel* lblAvatar_;
    QLabel* lblNickname_;
    QLabel* lblHint_;
    QLabel* lblMatchID_;
    QTextEdit* reportReason_;
    QTextEdit* reasonDefault_;
    CWSimpleButton* btnQuit_;
    CWGeneralButton* btnSubmit_;
    CWGeneralButton* btnCancel_;
};
