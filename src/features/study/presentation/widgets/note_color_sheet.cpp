/*
 * Lays out round swatches and turns a tap on one into the result of the sheet around it. Every
 * click closes the popup with a QVariant, and showNoteColorSheet() waits for that value and hands
 * it on. Callers have to tell three outcomes apart: no value at all, a QColor, or the text that
 * asks for the colour to be cleared.
 */
#include "features/study/presentation/widgets/note_color_sheet.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// One round swatch; the clear swatch shows the reset icon on the background colour.
class NoteColorSwatch : public QAbstractButton
{
public:
    // No colour makes this the clear swatch, which changes both its accessible name and what
    // paintEvent() draws.
    NoteColorSwatch(std::optional<QColor> color, QWidget *parent)
        : QAbstractButton(parent)
        , m_color(color)
    {
        setFixedSize(NoteColorSheet::kSwatchSize, NoteColorSheet::kSwatchSize);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(color ? color->name() : QStringLiteral("Clear colour"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(m_color ? *m_color : toQColor(AppColors::background()));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        if (!m_color) {
            MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("format_color_reset"), toQColor(AppColors::textMuted()), 18);
        }
    }

private:
    std::optional<QColor> m_color;
};

} // namespace

const QList<QColor> &NoteColorSheet::swatchColors()
{
    // Built on the first call and shared by reference afterwards; its order is the order of the
    // swatches in the sheet.
    static const QList<QColor> colors{
        QColor(0xE5, 0xE7, 0xEB),
        QColor(0xF5, 0x9E, 0x0B),
        QColor(0xEF, 0x44, 0x44),
        QColor(0xEC, 0x48, 0x99),
        QColor(0x8B, 0x5C, 0xF6),
        QColor(0x3B, 0x82, 0xF6),
        QColor(0x10, 0xB9, 0x81),
    };
    return colors;
}

NoteColorSheet::NoteColorSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NoteColorSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    auto *wrap = new WrapRow(kSpacing, kSpacing, this);
    wrap->setCentred(true);
    for (const QColor &color : swatchColors()) {
        auto *swatch = new NoteColorSwatch(color, nullptr);
        // The colour is captured by value, so each handler keeps its own after the loop has moved
        // on.
        connect(swatch, &QAbstractButton::clicked, this, [this, color] { closePopup(this, QVariant(color)); });
        wrap->add(swatch);
        m_swatches.append(swatch);
    }
    auto *clear = new NoteColorSwatch(std::nullopt, nullptr);
    connect(clear, &QAbstractButton::clicked, this, [this] { closePopup(this, QVariant(QStringLiteral("clear"))); });
    wrap->add(clear);
    // Added last to the row and the list alike, so index 7 is the clear swatch.
    m_swatches.append(clear);
    column->addWidget(wrap);
}

Task<std::optional<QVariant>> showNoteColorSheet(QWidget *context)
{
    SheetRoute *route = SheetHost::open(context, new NoteColorSheet, SheetHost::defaultOptions());
    // With no route there is nothing to wait for, and the caller sees the same result as for a
    // dismissed sheet.
    if (!route) {
        co_return std::nullopt;
    }
    const SharedFuture<QVariant> result = route->result();
    const QVariant value = co_await result;
    // An invalid value means that nothing was chosen. The clear text is a valid value and passes
    // through, which keeps "remove the colour" distinct from "leave it as it was".
    if (!value.isValid()) {
        co_return std::nullopt;
    }
    co_return value;
}
