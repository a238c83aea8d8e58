#pragma once
// The lobby's general message box: a prompt or an error with up to two buttons, drawn over the
// whole main window (a frameless dialog is a child widget of its parent, also under exec()).
// Button modes: 0 OK and Cancel, 1 Cancel only, 2 OK only (in Cancel's place), 3 none (the owner
// closes it; Escape does nothing). Dialog type 1 shows the error picture, any other the prompt.
#include <QDialog>
#include <QRect>
#include <memory>

class QLabel;
class QTextEdit;
class CWGeneralButton;
class CWSimpleButton;

// GUI thread.
class CWDialogGeneral : public QDialog
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* parent = nullptr;
        QLabel* title = nullptr;
        CWGeneralButton* buttonCancel = nullptr;
        CWGeneralButton* buttonOK = nullptr;
        QLabel* backWindow = nullptr;
        CWSimpleButton* closeBtn = nullptr;
        QTextEdit* info = nullptr;
        QWidget* background = nullptr;
    };

    // The message is plain text: a name or an answer from outside shows as it stands.
    CWDialogGeneral(QWidget* parent, QString message, int buttonMode, int dialogType);
    ~CWDialogGeneral() override;

    // Plain text, whatever it holds.
    void setMessage(QString text);
    // Rich text, for a fixed text of the lobby's own that carries markup; anything from outside
    // inside it is escaped by the caller.
    void setRichMessage(const QString& html);
    void setDialogType(int type);
    void setButtonMode(int mode);
    int buttonMode() const { return buttonMode_; }
    int dialogType() const { return dialogType_; }
    const Form& form() const { return *ui_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setupForm();

    std::unique_ptr<Form> ui_;
    // -1: no mode laid out yet, so the first setButtonMode always lays the buttons out.
    int buttonMode_ = -1;
    int dialogType_ = 0;
    QRect okButtonRect_;
};
