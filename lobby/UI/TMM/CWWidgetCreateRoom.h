#pragma once
// The create-room form: name, optional password, spectators allowed or not, and the map. Create
// checks the name against the word filter and sends the request; the room page opens when the
// server's room comes back.
#include <QWidget>
#include <boost/shared_ptr.hpp>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class CWDialogGeneral;
class CWGeneralButton;
class CWSimpleButton;

namespace Ui {
struct WidgetCreateRoom
{
    QLabel* backWindow = nullptr;
    QLabel* roomName = nullptr;
    QLabel* mapLabel = nullptr;
    QComboBox* map = nullptr;
    QLabel* audience = nullptr;
    QRadioButton* yes = nullptr;
    QRadioButton* no = nullptr;
    QLabel* passWord = nullptr;
    QLineEdit* roomNameContent = nullptr;
    QLineEdit* passWordContent = nullptr;
    CWGeneralButton* cancelButton = nullptr;
    CWGeneralButton* createRoomButton = nullptr;
    CWSimpleButton* closeButton = nullptr;
    void setupUi(QWidget* form);
};
} // namespace Ui

// GUI thread.
class CWWidgetCreateRoom : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCreateRoom(QWidget* parent = nullptr);

    void reset();
    const Ui::WidgetCreateRoom& form() const { return *m_ui; }
    CWDialogGeneral* invalidNamePopup() const { return m_invalidNamePopup; }

signals:
    void closeCreateRoom();

public slots:
    void clickCreateRoomBtn();
    void clickCancelBtn();
    void activeCreateBtn(const QString& text);

private:
    void showInvalidNamePopup();

    boost::shared_ptr<Ui::WidgetCreateRoom> m_ui;
    CWDialogGeneral* m_invalidNamePopup = nullptr;
};
