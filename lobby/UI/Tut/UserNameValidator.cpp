#include "UI/Tut/UserNameValidator.h"

#include <QRegExp>
#include <QRegExpValidator>

UserNameValidator::UserNameValidator(int maxLength, QObject* parent)
    : QValidator(parent)
    , regExpValidator_(new QRegExpValidator(QRegExp("^[a-zA-Z0-9\\x4e00-\\x9fa5]{3,16}$"), this))
    , maxLength_(maxLength)
{
}

UserNameValidator::~UserNameValidator() = default;

QValidator::State UserNameValidator::validate(QString& input, int& pos) const
{
    // Cut while typing, so a paste keeps its first characters instead of being refused whole.
    fixup(input);
    if (pos > input.size())
        pos = input.size();
    return regExpValidator_->validate(input, pos);
}

void UserNameValidator::fixup(QString& input) const
{
    if (input.size() > maxLength_)
        input.truncate(maxLength_);
}
