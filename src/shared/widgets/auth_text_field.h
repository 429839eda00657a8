#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

// One labelled field of the account and sign-up forms: its label over a line edit. Obscured fields
// draw "•" whatever the style's own password character; digits-only fields keep the
// digits of every edit (a paste with letters keeps its digits) up to a maximum; a code
// field centres its text in a large bold face with wide letter spacing.
class AuthTextField : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { text, email, obscured, digits };

    struct Options
    {
        Mode mode = Mode::text;
        // Digits mode: how many the field keeps.
        int maxDigits = 10;
        // A code field: its text centred at this size, bold; 0 keeps the plain look.
        double codeFontPx = 0;
        double letterSpacing = 0;
    };

    static inline const QChar kObscuringCharacter = QChar(0x2022);

    AuthTextField(const QString &label, Options options, QWidget *parent = nullptr);

    QString label() const;
    QString text() const;
    void setText(const QString &text);
    QLineEdit *edit() const { return m_edit; }
    Mode mode() const { return m_options.mode; }

Q_SIGNALS:
    // Return was pressed in the field.
    void submitted();

private:
    void keepDigits();

    Options m_options;
    QLabel *m_label;
    QLineEdit *m_edit;
};
