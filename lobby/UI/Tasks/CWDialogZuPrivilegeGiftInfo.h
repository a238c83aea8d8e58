#pragma once
// The outcome of a membership gift claim: what was received, which received heroes or skins were
// already owned and the gold that replaces them, or why the claim failed.
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include <boost/shared_ptr.hpp>

namespace Data {
struct PrivilegeGifts;
}

// GUI thread.
class CWDialogZuPrivilegeGiftInfo : public CWDialogGeneral
{
    Q_OBJECT
public:
    explicit CWDialogZuPrivilegeGiftInfo(QWidget* parent);
    ~CWDialogZuPrivilegeGiftInfo() override;

    // Fills icon and message for one answer and shows the dialog (not modal).
    void showGiftResult(boost::shared_ptr<Data::PrivilegeGifts> result);
    // The message the last answer made.
    QString message() const;

private:
    void showText(const QString& text);
};
