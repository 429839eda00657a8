/*
 * Paints a pill with the current rate, and on a click opens a sheet with a grid of rate chips. A
 * chosen rate travels out through the callback, and the sheet then closes. The button does not
 * take over the choice itself: its label and the chip marked in the next sheet change only when
 * setRate() is called. The widgets paint themselves, so their size hints and paint code share
 * fixed measures that have to be kept in step.
 */
#include "features/hymns/presentation/widgets/hymn_score_speed_button.h"

#include "features/hymns/application/hymn_score_player_rules.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One rate of the sheet: its label and, for 1.0, "Normal" below it.
class HymnSpeedChip : public QAbstractButton
{
public:
    HymnSpeedChip(double rate, bool selected, QWidget *parent)
        : QAbstractButton(parent)
        , m_rate(rate)
        , m_selected(selected)
    {
        setText(HymnScorePlayerRules::rateLabel(rate));
        setCursor(Qt::PointingHandCursor);
        // "Normal" is painted separately and is not part of text(), so it is added here for screen
        // readers.
        setAccessibleName(rate == 1.0 ? text() + QStringLiteral(" Normal") : text());
    }

    bool selected() const { return m_selected; }
    // The 1.0 chip is 12 pixels taller to make room for its second line. Size, accessible name and
    // painting all test for exactly 1.0 and must go on agreeing.
    QSize sizeHint() const override { return QSize(72, m_rate == 1.0 ? 52 : 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = toQColor(AppColors::primary());
        const QColor onPrimary = toQColor(legibleOn(AppColors::primary()));
        painter.setPen(QPen(m_selected ? primary : toQColor(AppColors::border()), 1));
        painter.setBrush(m_selected ? primary : toQColor(AppColors::background()));
        // The half-pixel inset puts the 1-pixel outline on pixel centres: on a 72-pixel chip it
        // runs from 0.5 to 71.5 and is neither blurred nor cut off at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const QColor ink = m_selected ? onPrimary : toQColor(AppColors::text());
        painter.setFont(fontPx(14, QFont::Bold));
        painter.setPen(ink);
        if (m_rate != 1.0) {
            painter.drawText(rect(), Qt::AlignCenter, text());
            return;
        }
        // The rate takes y 6 to 28 and "Normal" y 27 to 45, which fits the 52 pixels of the size
        // hint.
        painter.drawText(QRectF(0, 6, width(), 22), Qt::AlignCenter, text());
        QColor second = m_selected ? onPrimary : toQColor(AppColors::textMuted());
        if (m_selected) {
            second.setAlphaF(0.85f);
        }
        painter.setFont(fontPx(11));
        painter.setPen(second);
        painter.drawText(QRectF(0, 27, width(), 18), Qt::AlignCenter, QStringLiteral("Normal"));
    }

private:
    double m_rate;
    bool m_selected;
};

} // namespace

HymnScoreSpeedButton::HymnScoreSpeedButton(double rate, std::function<void(double)> onChanged, QWidget *parent)
    : QAbstractButton(parent)
    , m_rate(rate)
    , m_onChanged(std::move(onChanged))
{
    setCursor(Qt::PointingHandCursor);
    setText(HymnScorePlayerRules::rateLabel(rate));
    setToolTip(QStringLiteral("Playback speed"));
    // The sheet is made anew for each click, so it marks the rate held at that moment. The result
    // of the popup is not waited for, since the choice arrives through the callback.
    connect(this, &QAbstractButton::clicked, this, [this] {
        auto *sheet = new HymnScoreSpeedSheet(m_rate, m_onChanged);
        fireAndForget(SheetHost::show<int>(this, sheet), QStringLiteral("HymnScoreSpeedButton sheet"));
    });
}

void HymnScoreSpeedButton::setRate(double rate)
{
    if (rate == m_rate) {
        return;
    }
    m_rate = rate;
    setText(HymnScorePlayerRules::rateLabel(rate));
    // The width follows the label, so going from "1×" to "0.75×" needs a new layout as well as a
    // repaint.
    updateGeometry();
    update();
}

QSize HymnScoreSpeedButton::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(12, QFont::Bold));
    // Room for the label plus 42 pixels. paintEvent() starts the text at 28 and keeps 8 free on
    // the right, 36 in all, so a 30-pixel label gives a width of 72 and a text box of 36. Both
    // places must use the same font.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 18 + 4 + 20, 30);
}

void HymnScoreSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(underMouse() ? toQColor(AppColors::text().withOpacity(0.05)) : Qt::transparent);
    // A radius of half the height makes the ends semicircles, 15 pixels at the hinted height of
    // 30.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    const QColor ink = toQColor(AppColors::text());
    MaterialIcons::paint(painter, QRectF(8, (height() - 16) / 2.0, 16, 16), QStringLiteral("speed"), ink, 16);
    painter.setFont(fontPx(12, QFont::Bold));
    painter.setPen(ink);
    painter.drawText(QRectF(28, 0, width() - 36, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

HymnScoreSpeedSheet::HymnScoreSpeedSheet(double current, std::function<void(double)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 20);
    column->setSpacing(12);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("speed"), toQColor(AppColors::primary()), 22).pixmap(22, 22));
    heading->addWidget(icon);
    auto *title = new QLabel(QStringLiteral("Playback speed"), this);
    title->setFont(fontPx(17, QFont::Bold));
    heading->addWidget(title, 1);
    column->addLayout(heading);
    // Two lines of four.
    auto *chips = new QGridLayout;
    chips->setSpacing(8);
    for (const double rate : HymnScorePlayerRules::speeds()) {
        // The mark is fixed when the chip is made; nothing moves it afterwards, as a click closes
        // the sheet.
        auto *chip = new HymnSpeedChip(rate, HymnScorePlayerRules::rateSelected(rate, current), this);
        // Each chip keeps its own copy of the rate and the callback, because the constructor's
        // parameters are gone by the time of a click. An empty callback is skipped, as calling it
        // would throw, and the sheet still closes.
        connect(chip, &QAbstractButton::clicked, this, [this, rate, onSelect] {
            if (onSelect) {
                onSelect(rate);
            }
            closePopup(this);
        });
        // The list's size before the append is this chip's index: the sixth chip has index 5 and
        // lands in row 1, column 1. Appending first would shift each chip by one place.
        chips->addWidget(chip, int(m_chips.size()) / 4, int(m_chips.size()) % 4);
        m_chips.append(chip);
    }
    column->addLayout(chips);
}

int HymnScoreSpeedSheet::selectedChip() const
{
    for (int i = 0; i < m_chips.size(); ++i) {
        // The cast holds because the constructor puts nothing but HymnSpeedChip objects in the
        // list. A current rate that matches none of the offered ones leaves -1.
        if (static_cast<const HymnSpeedChip *>(m_chips.at(i))->selected()) {
            return i;
        }
    }
    return -1;
}
