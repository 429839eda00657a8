/*
 * Builds a row of tab buttons from the specs in lexemeTabs() and paints both the row and its
 * buttons in one of two styles, chosen once at construction. A button holds a copy of its spec and
 * a fixed current flag, so a change of tab replaces the buttons and does not restyle them. A tap
 * only runs the callback given to the bar; the highlight moves when setCurrent() is called. The
 * bar paints its surface and edge line first, and the buttons paint over them, with no background
 * of their own unless pressed.
 */
#include "features/lexicon/presentation/screens/lexeme_screen_tab_bar.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLexemeTabIcon = 18;
constexpr int kLexemeTopTabHeight = 46;
constexpr int kLexemeBottomCellHeight = 54;

} // namespace

LexemeTabButton::LexemeTabButton(const LexemeTabSpec &spec, bool current, bool topStyle, QWidget *parent)
    : PaintedPressable(parent)
    , m_spec(spec)
    , m_current(current)
    , m_topStyle(topStyle)
{
    setFocusPolicy(Qt::TabFocus);
    markAsSemanticButton(this, spec.label);
    setSizePolicy(topStyle ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Has to use the same pixel sizes as sizeHint(), which measures the label on its own; if they
// differ, the top style clips or pads its text.
QFont LexemeTabButton::labelFont() const
{
    return fontPx(m_topStyle ? 13.5 : 11.5, m_current ? QFont::Bold : QFont::Medium, font());
}

QSize LexemeTabButton::sizeHint() const
{
    // Measured in bold even when the tab is not current, so a tab keeps its width when it gains or
    // loses the highlight and its neighbours do not shift.
    const double text = QFontMetricsF(fontPx(m_topStyle ? 13.5 : 11.5, QFont::Bold, font())).horizontalAdvance(m_spec.label);
    if (m_topStyle) {
        // The sum repeats the offsets used in paintEvent(): margin, icon, gap, label, margin. A
        // label 60.2 wide gives 16 + 18 + 6 + 60.2 + 16 = 116.2, rounded up to 117 so that the
        // text is not cut.
        return QSize(int(std::ceil(16 + kLexemeTabIcon + 6 + text + 16)), kLexemeTopTabHeight);
    }
    return QSize(int(std::ceil(text + 8)), kLexemeBottomCellHeight);
}

QSize LexemeTabButton::minimumSizeHint() const
{
    // Bottom cells may become narrower than their label, since paintEvent() shrinks the font; top
    // tabs never shrink the font and so ask for their full width.
    return m_topStyle ? sizeHint() : QSize(24, kLexemeBottomCellHeight);
}

void LexemeTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color ink = m_current ? AppColors::primary() : AppColors::textMuted();
    if (pressed()) {
        painter.fillRect(rect(), toQColor(AppColors::text().withOpacity(0.06)));
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto icon = [&](const QRectF &box) {
        painter.save();
        if (m_spec.mirrored && rtl) {
            // The list symbol reads from the other side in right-to-left text.
            painter.translate(box.center());
            // Flipping about the box's centre keeps the icon in place; the save and restore around
            // it stop the flip from reaching the label drawn later.
            painter.scale(-1, 1);
            painter.translate(-box.center());
        }
        MaterialIcons::paint(painter, box, m_spec.icon, toQColor(ink), kLexemeTabIcon);
        painter.restore();
    };
    QFont font = labelFont();
    painter.setPen(toQColor(ink));
    if (m_topStyle) {
        // In a tab 117 wide the icon starts at 16 and the text at 40; right to left, the icon
        // starts at 117 - 16 - 18 = 83 and the text's box ends at 77.
        const double iconX = rtl ? width() - 16 - kLexemeTabIcon : 16;
        icon(QRectF(iconX, (height() - kLexemeTabIcon) / 2, kLexemeTabIcon, kLexemeTabIcon));
        painter.setFont(font);
        const QRectF text = rtl ? QRectF(0, 0, iconX - 6, height()) : QRectF(iconX + kLexemeTabIcon + 6, 0, width(), height());
        painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine, m_spec.label);
        if (m_current) {
            painter.fillRect(QRectF(8, height() - 2.5, width() - 16, 2.5), toQColor(AppColors::primary()));
        }
        return;
    }
    icon(QRectF((width() - kLexemeTabIcon) / 2, 8, kLexemeTabIcon, kLexemeTabIcon));
    // One line, shrunk to fit the cell.
    const double available = std::max(1.0, width() - 6.0);
    const double natural = QFontMetricsF(font).horizontalAdvance(m_spec.label);
    if (natural > available) {
        // The size scales with the lack of room: a label 72 wide in a cell 60 wide has 54
        // available, so 11.5 becomes 11.5 * 54 / 72 = 8.6. Below 7 it stops shrinking, and a very
        // long label runs past its box.
        setFontPx(font, std::max(7.0, fontPxOf(font) * available / natural));
    }
    painter.setFont(font);
    painter.drawText(QRectF(3, 8 + kLexemeTabIcon + 3, width() - 6, height() - 8 - kLexemeTabIcon - 3), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
        m_spec.label);
}

LexemeTabBar::LexemeTabBar(LexemeTab current, std::function<void(LexemeTab)> onTab, bool topStyle, QWidget *parent)
    : QWidget(parent)
    , m_current(current)
    , m_onTab(std::move(onTab))
    , m_topStyle(topStyle)
{
    auto *row = new QHBoxLayout(this);
    // The margin of 1 at the top keeps the cells below the line that the bottom style paints at y
    // = 0.
    row->setContentsMargins(topStyle ? 8 : 0, 1, topStyle ? 8 : 0, topStyle ? 0 : int(std::ceil(shellBottomDockInset(this))));
    row->setSpacing(0);
    fill();
    if (topStyle) {
        row->addStretch(1);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Appends to the end of the row, and casts the layout unchecked, so the constructor must have
// installed the QHBoxLayout first. Both the constructor and setCurrent() use it.
void LexemeTabBar::fill()
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    for (const LexemeTabSpec &spec : lexemeTabs()) {
        auto *button = new LexemeTabButton(spec, spec.tab == m_current, m_topStyle, this);
        // The tab is captured by value because spec is only the loop's reference; the button is a
        // child of the bar, so the captured this outlives it.
        button->setOnTap([this, tab = spec.tab] {
            if (m_onTab) {
                m_onTab(tab);
            }
        });
        // A stretch of 1 shares the bottom width among the cells; with 0 the top tabs keep their
        // hint and the trailing stretch takes the rest.
        row->addWidget(button, m_topStyle ? 0 : 1);
        m_buttons.append(button);
    }
}

void LexemeTabBar::setCurrent(LexemeTab tab)
{
    if (tab == m_current) {
        return;
    }
    m_current = tab;
    auto *row = static_cast<QHBoxLayout *>(layout());
    for (LexemeTabButton *button : std::as_const(m_buttons)) {
        row->removeWidget(button);
        button->hide();
        // Deletion waits for the event loop because this call may come from the tap of one of
        // these very buttons, whose handler is still running. Hiding it keeps the old button from
        // showing until then.
        button->deleteLater();
    }
    m_buttons.clear();
    // The buttons go before the stretch of the top style.
    QList<QLayoutItem *> rest;
    // What is left, the stretch in the top style or nothing in the bottom style, is taken out so
    // that fill() can append the new buttons ahead of it. takeAt() hands over ownership and
    // addItem() gives it back, so nothing leaks.
    while (row->count() > 0) {
        rest.append(row->takeAt(0));
    }
    fill();
    for (QLayoutItem *item : rest) {
        row->addItem(item);
    }
}

void LexemeTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::surface()));
    const QRectF line = m_topStyle ? QRectF(0, height() - 1, width(), 1) : QRectF(0, 0, width(), 1);
    painter.fillRect(line, toQColor(AppColors::border()));
}
