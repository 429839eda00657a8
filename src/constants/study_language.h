#pragma once

#include <QString>

// The language of a feature's study text. It wraps an enumeration so that call sites read
// `StudyLanguage::es` and `StudyLanguage::fromCode(code)` alike.
class StudyLanguage
{
public:
    enum Value { en, es };

    constexpr StudyLanguage(Value value = en)
        : m_value(value)
    { }
    constexpr operator Value() const { return m_value; }

    // `es` only for exactly "es"; every other code is English.
    static StudyLanguage fromCode(const QString &code) { return code == QLatin1String("es") ? StudyLanguage(es) : StudyLanguage(en); }
    QString code() const { return m_value == es ? QStringLiteral("es") : QStringLiteral("en"); }

private:
    Value m_value;
};
