#pragma once
// The nickname field's validator: the text is cut to the maximum length, then 3 to 16 ASCII letters,
// ASCII digits or basic-block CJK ideographs (U+4E00 to U+9FA5) are accepted; 1 or 2 are intermediate.
#include <QValidator>

class QRegExpValidator;

class UserNameValidator : public QValidator
{
public:
    UserNameValidator(int maxLength, QObject* parent = nullptr);
    ~UserNameValidator() override;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    QRegExpValidator* regExpValidator_;
    int maxLength_;
};
