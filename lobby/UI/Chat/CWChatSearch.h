/*
 * Passes the typed text to its owner through one signal for a finished search and one for each
 * change, and does no searching itself.
 */
#pragma once
// The friends panel's search bar: a line edit and a search button.
#include <QWidget>

class QLineEdit;
class QPushButtonWithSound;

// GUI thread.
class CWChatSearch : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString placeholder READ placeholder WRITE setPlaceholder)
public:
    explicit CWChatSearch(QWidget* parent = nullptr);

    QString placeholder() const;
    void setPlaceholder(const QString& text);
    void focusEdit();

    QLineEdit* lineEdit() const { return lineEdit_; }
    QPushButtonWithSound* pushButton() const { return pushButton_; }

signals:
    void searchText(QString buddyName);
    void searchTextChanged(QString text);

private slots:
    void sendSearchTextSignal();
    void onSearchTextChanged(const QString& text);

private:
    // Both widgets are children of the search bar, which deletes them; the accessors only lend
    // them out.
    QPushButtonWithSound* pushButton_;
    QLineEdit* lineEdit_;
};
