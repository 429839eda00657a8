#include "shared/widgets/auth_text_field.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

AuthTextField::AuthTextField(const QString &label, Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_label(plainTextLabel(label, fontPx(13, QFont::DemiBold), AppColors::textSecondary(), this))
    , m_edit(new QLineEdit(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_label);
    column->addWidget(m_edit);
    setFocusProxy(m_edit);
    m_label->setBuddy(m_edit);
    m_edit->setAccessibleName(label);
    // A field whose page says what it is for (the verify form's code) shows no label.
    m_label->setVisible(!label.isEmpty());
    m_edit->setFont(fontPx(16));
    m_edit->setMinimumHeight(48);

    Qt::InputMethodHints hints = Qt::ImhNoPredictiveText;
    QString style;
    switch (m_options.mode) {
    case Mode::text:
        break;
    case Mode::email:
        hints |= Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
        break;
    case Mode::obscured:
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase;
        m_edit->setEchoMode(QLineEdit::Password);
        // The style's own character differs between styles; the account pages show a dot.
        style = QStringLiteral("lineedit-password-character: %1;").arg(kObscuringCharacter.unicode());
        break;
    case Mode::digits:
        hints |= Qt::ImhDigitsOnly;
        // Filtered on every edit rather than by a validator, which would refuse a pasted
        // code with spaces or letters whole.
        connect(m_edit, &QLineEdit::textChanged, this, &AuthTextField::keepDigits);
        break;
    }
    m_edit->setInputMethodHints(hints);
    if (m_options.codeFontPx > 0) {
        QFont font = fontPx(m_options.codeFontPx, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_options.letterSpacing);
        m_edit->setFont(font);
        m_edit->setAlignment(Qt::AlignCenter);
        m_edit->setMinimumHeight(int(m_options.codeFontPx * 1.6 + 24));
        // Disabled while a code is checked, the code stays in the text colour.
        style += QStringLiteral("color: %1;").arg(toQColor(AppColors::text()).name());
    }
    if (!style.isEmpty()) {
        m_edit->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(style));
    }
    connect(m_edit, &QLineEdit::returnPressed, this, &AuthTextField::submitted);
}

QString AuthTextField::label() const
{
    return m_label->text();
}

QString AuthTextField::text() const
{
    return m_edit->text();
}

void AuthTextField::setText(const QString &text)
{
    m_edit->setText(text);
}

void AuthTextField::keepDigits()
{
    const QString typed = m_edit->text();
    QString kept;
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            kept.append(c);
        }
    }
    kept.truncate(std::min<qsizetype>(kept.size(), m_options.maxDigits));
    if (kept == typed) {
        return;
    }
    const int cursor = std::min<int>(int(kept.size()), m_edit->cursorPosition());
    m_edit->setText(kept);
    m_edit->setCursorPosition(cursor);
}
