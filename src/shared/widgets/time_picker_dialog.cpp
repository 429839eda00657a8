/*
 * Builds the picker's content and shows it through DialogHost. The buttons report by closing the
 * popup: "OK" passes the field's time along, "Cancel" passes nothing, and showTimePicker() awaits
 * that result and hands it to its caller.
 */
#include "shared/widgets/time_picker_dialog.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "utils/time_of_day_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *pickerButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    // The label doubles as the object name, so changing a button's text also changes the name it
    // can be looked up by.
    button->setObjectName(text);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(14, QFont::DemiBold));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
    button->setPalette(palette);
    return button;
}

} // namespace

TimePickerContent::TimePickerContent(QTime time, const QString &helpText, QLocale locale, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TimePickerContent"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 14);
    column->setSpacing(14);
    if (!helpText.isEmpty()) {
        auto *help = new QLabel(helpText, this);
        help->setFont(fontPx(13, QFont::DemiBold));
        setTextColor(help, AppColors::textSecondary());
        column->addWidget(help);
    }
    m_field = new QTimeEdit(time, this);
    m_field->setLocale(locale);
    m_field->setDisplayFormat(hourMinuteFormat(locale));
    m_field->setFont(fontPx(28, QFont::DemiBold));
    m_field->setAlignment(Qt::AlignCenter);
    // Stepping past the last value goes round to the first instead of stopping there.
    m_field->setWrapping(true);
    m_field->setMinimumWidth(220);
    column->addWidget(m_field);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = pickerButton(QStringLiteral("Cancel"), this);
    m_ok = pickerButton(QStringLiteral("OK"), this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_ok);
    column->addLayout(actions);
    connect(m_cancel, &QToolButton::clicked, this, [this] { closePopup(this); });
    // The time is read at the click, so it includes every edit made up to then.
    connect(m_ok, &QToolButton::clicked, this, [this] { closePopup(this, QVariant::fromValue(m_field->time())); });
}

// A coroutine: helpText is taken by value so that its frame has its own copy, whatever becomes of
// the caller's string.
Task<std::optional<QTime>> showTimePicker(QWidget *context, QTime time, QString helpText)
{
    // Created without a parent and with the default locale, which decides between a 12- and a
    // 24-hour field.
    auto *content = new TimePickerContent(time, helpText);
    auto waiting = DialogHost::show<QTime>(context, content);
    co_return co_await waiting;
}
