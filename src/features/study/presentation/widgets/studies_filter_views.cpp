/*
 * Hand-painted controls that take their colours from AppColors during each paint, so a palette
 * change needs just a repaint. The three pressable ones pass their tap callback to PressableBase,
 * compute their width in sizeHint() from the label's font metrics, and use the same fonts and
 * paddings again in paintEvent(); change the two together or the label gets cut or sits off
 * centre. The search box instead paints a box and an icon, and lays a frameless line edit and a
 * clear button over them, both reporting to one callback.
 */
#include "features/study/presentation/widgets/studies_filter_views.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kStudiesChipHeight = 34;
constexpr int kStudiesChipIcon = 16;

} // namespace

StudiesFilterChip::StudiesFilterChip(const QString &label, const QString &icon, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
    , m_icon(icon)
{
    setFixedHeight(kStudiesChipHeight);
    // Fixed in both directions: the layout gives the chip the width from sizeHint() and neither
    // stretches nor squeezes it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, label);
    setOnTap(std::move(onTap));
}

// An unchanged label and state return early. Otherwise the accessible label is renewed,
// updateGeometry() makes the layout read the new width from sizeHint(), and update() repaints for
// the colours. The icon stays the one given to the constructor.
void StudiesFilterChip::set(const QString &label, bool selected)
{
    if (label == m_label && selected == m_selected) {
        return;
    }
    m_label = label;
    m_selected = selected;
    markAsSemanticButton(this, label);
    updateGeometry();
    update();
}

QSize StudiesFilterChip::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::DemiBold));
    const double icon = m_icon.isEmpty() ? 0 : kStudiesChipIcon + 6;
    // With an icon and a label 50.3 wide this is 14 + 22 + 50.3 + 14 = 100.3, rounded up to 101 so
    // that the last letter is not cut.
    return QSize(int(std::ceil(14 + icon + metrics.horizontalAdvance(m_label) + 14)), kStudiesChipHeight);
}

void StudiesFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color ink = m_selected ? AppColors::primary() : AppColors::textSecondary();
    const Color border = m_selected ? AppColors::primary() : AppColors::border();
    painter.setPen(QPen(toQColor(border), 1));
    painter.setBrush(toQColor(m_selected ? AppColors::primary().withOpacity(0.1) : AppColors::surface()));
    // A 1-px pen is centred on its path, so the half-pixel inset keeps the outline inside the
    // widget and crisp. The box is then 33 high with corners of 16.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    double x = 14;
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(x, (height() - kStudiesChipIcon) / 2.0, kStudiesChipIcon, kStudiesChipIcon), m_icon,
            toQColor(ink), kStudiesChipIcon);
        // The same step as in sizeHint(): the label starts at 36 after an icon, at 14 without one.
        x += kStudiesChipIcon + 6;
    }
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.setPen(toQColor(ink));
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

StudiesPrimaryPill::StudiesPrimaryPill(const QString &label, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
{
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, label);
    setOnTap(std::move(onTap));
}

QSize StudiesPrimaryPill::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(14, QFont::Bold));
    // The first three terms are the left padding, the icon and its gap; their sum, 38, is where
    // paintEvent() starts the label. A label 70 wide gives 124.
    return QSize(int(std::ceil(14 + 18 + 6 + metrics.horizontalAdvance(m_label) + 16)), 40);
}

void StudiesPrimaryPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::primary()), height() / 2.0);
    const QColor ink = toQColor(AppColors::background());
    MaterialIcons::paint(painter, QRectF(14, (height() - 18) / 2.0, 18, 18), QStringLiteral("add"), ink, 18);
    painter.setFont(fontPx(14, QFont::Bold));
    painter.setPen(ink);
    painter.drawText(QRectF(38, 0, width() - 38, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

StudiesSearchBox::StudiesSearchBox(const QString &hint, std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
{
    setFixedHeight(44);
    auto *row = new QHBoxLayout(this);
    // The left margin keeps the field clear of the search icon, which paintEvent() draws from 12
    // to 32.
    row->setContentsMargins(40, 0, 6, 0);
    row->setSpacing(4);
    m_field->setPlaceholderText(hint);
    m_field->setFrame(false);
    m_field->setFont(fontPx(15));
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    setBareFieldColors(m_field);
    row->addWidget(m_field, 1);
    // QLineEdit emits textEdited for the user's typing but not for text set by code, so the clear
    // button has its own callback, which reports an empty string.
    m_clear = new SearchClearButton(
        m_field, [onChanged] { onChanged(QString()); }, 18, this);
    row->addWidget(m_clear);
    connect(m_field, &QLineEdit::textEdited, this, [onChanged](const QString &text) { onChanged(text); });
}

void StudiesSearchBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 12);
    MaterialIcons::paint(
        painter, QRectF(12, (height() - 20) / 2.0, 20, 20), QStringLiteral("search"), toQColor(AppColors::textMuted()), 20);
}

StudiesSortButton::StudiesSortButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
{
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, label);
    setOnTap(std::move(onTap));
}

// The width does not depend on this flag, so a repaint is enough. Other buttons are not told;
// keeping a single one current is up to the caller.
void StudiesSortButton::setCurrent(bool current)
{
    m_current = current;
    update();
}

QSize StudiesSortButton::sizeHint() const
{
    // The 28 is 14 on each side, as the label is drawn centred.
    return QSize(int(std::ceil(QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(m_label) + 28)), 32);
}

void StudiesSortButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_current ? QPen(Qt::NoPen) : QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(m_current ? AppColors::primary() : AppColors::surface()));
    painter.drawRoundedRect(box, 16, 16);
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.setPen(toQColor(m_current ? AppColors::background() : AppColors::textSecondary()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_label);
}
