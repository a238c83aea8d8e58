#pragma once
// The nickname pop-up of the block list: a frameless overlay over the main form with an input of
// at most 8 characters; ok is enabled only while the input holds text.
#include <QDialog>

class QLineEdit;
class CWSimpleButton;
class CWGeneralButton;

// GUI thread.
class CWAddBlockPopup : public QDialog
{
    Q_OBJECT
public:
    explicit CWAddBlockPopup(QWidget* parent = nullptr);

    QString nickname() const;
    QLineEdit* lineEdit() const { return lineEdit_; }
    CWGeneralButton* okButton() const { return ok_; }
    CWSimpleButton* quitButton() const { return quit_; }

public slots:
    void clickOk();
    void onTextInputChange(const QString& text);

private:
    QLineEdit* lineEdit_;
    CWSimpleButton* quit_;
    CWGeneralButton* ok_;
};
