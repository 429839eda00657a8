/*
 * Provides the book grid, the collapsible section header and the chapter or verse field used for
 * picking a passage. The grid works by position: labels, disabled flags and tap targets all follow
 * the order of the same book list, which turns a cell index back into a book id. The header and
 * the field only paint the open state they were built with and report taps; whoever owns them must
 * rebuild them to show a change.
 */
#include "shared/widgets/book_picker_views.h"

#include "constants/bible_books.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

CellGridStyle bookAbbreviationStyle()
{
    CellGridStyle style;
    style.columns = 8;
    style.cellHeight = 44;
    style.spacing = 6;
    style.radius = 10;
    style.fontPx = 13;
    style.weight = QFont::DemiBold;
    // Cells without a choice show the background behind the grid, and only the chosen one is
    // filled.
    style.fill = Color::transparent();
    style.ink = AppColors::text().withOpacity(0.75);
    style.chosenFill = AppColors::primary();
    style.chosenInk = AppColors::background();
    return style;
}

// Gives one label per book in list order, so a cell's index is also the index of its book.
QStringList bookAbbreviationLabels(const QList<BookAbbreviationGrid::Book> &books)
{
    QStringList labels;
    for (const BookAbbreviationGrid::Book &book : books) {
        labels.append(BookAbbreviationGrid::abbreviationOf(book.first, book.second));
    }
    return labels;
}

} // namespace

// The base class is initialised before m_books, so the labels are read from the list before it is
// moved away. The isEnabled callback is asked once per book here and is not kept, so a later
// change in its answer does not reach the grid.
BookAbbreviationGrid::BookAbbreviationGrid(QList<Book> books, std::optional<QString> selectedId, std::function<void(const QString &)> onTap,
    QWidget *parent, std::function<bool(const QString &)> isEnabled)
    : CellGrid(bookAbbreviationLabels(books), bookAbbreviationStyle(), {}, parent)
    , m_books(std::move(books))
{
    if (isEnabled) {
        QList<bool> disabled;
        for (const Book &book : m_books) {
            disabled.append(!isEnabled(book.first));
        }
        setDisabledCells(std::move(disabled));
    }
    if (selectedId) {
        const int chosen = indexOf(*selectedId);
        // An id that is not in the list gives -1, which becomes no choice at all and not an
        // invalid cell.
        setChosen(chosen >= 0 ? std::optional<int>(chosen) : std::nullopt);
    }
    setAccessibleName(QStringLiteral("Books"));
    // The action holds its own copy of the books and not a pointer to the grid. The range check
    // keeps an index outside the list from reading past it.
    setTapAction([ids = m_books, onTap = std::move(onTap)](int index, QPointF) {
        if (onTap && index >= 0 && index < ids.size()) {
            onTap(ids[index].first);
        }
    });
}

// Returns the first match when an id occurs twice, and -1 when there is none.
int BookAbbreviationGrid::indexOf(const QString &bookId) const
{
    for (int i = 0; i < m_books.size(); ++i) {
        if (m_books[i].first == bookId) {
            return i;
        }
    }
    return -1;
}

QString BookAbbreviationGrid::abbreviationOf(const QString &bookId, const QString &name)
{
    // The canon table spells the book "song-of-solomon"; some sources use the other name.
    if (bookId == QLatin1String("song-of-songs")) {
        return QStringLiteral("SS");
    }
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    // An unknown id or an entry with an empty abbreviation falls back to the full name, so the
    // cell still has a label.
    return entry && !entry->abbreviation.isEmpty() ? entry->abbreviation : name;
}

PickerSectionHeader::PickerSectionHeader(QString title, bool expanded, std::function<void()> onToggle, QWidget *parent)
    : PressableBase(parent)
    , m_title(std::move(title))
    , m_expanded(expanded)
{
    setOnTap(std::move(onToggle));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, m_title);
}

QSize PickerSectionHeader::sizeHint() const
{
    // The height follows the title font with 12 px above and below; a font 16.4 px high is rounded
    // up to 17 and gives 41.
    return QSize(200, 12 + int(std::ceil(QFontMetricsF(fontPx(14, QFont::DemiBold)).height())) + 12);
}

void PickerSectionHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = toQColor(AppColors::text().withOpacity(0.65));
    painter.setFont(fontPx(14, QFont::DemiBold));
    painter.setPen(ink);
    const double icon = 20;
    // The title's box stops 28 px before the right edge, which is the 20 px icon and a gap of 8.
    painter.drawText(QRectF(0, 0, width() - icon - 8, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
    MaterialIcons::paint(painter, QRectF(width() - icon, (height() - icon) / 2.0, icon, icon),
        m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), ink, icon);
}

PassageLocationField::PassageLocationField(QString label, QString value, std::function<void()> onTap, bool open, QWidget *parent)
    : PressableBase(parent)
    , m_label(std::move(label))
    , m_value(std::move(value))
    , m_open(open)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Label and value are joined for screen readers, as in "Chapter, 3", because both are only
    // painted.
    markAsSemanticButton(this, m_label + QStringLiteral(", ") + m_value);
}

QSize PassageLocationField::sizeHint() const
{
    return QSize(140, 46);
}

void PassageLocationField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surfaceLight()), 12);
    const double icon = 16;
    const QFont valueFont = fontPx(15, QFont::Bold);
    const QFont labelFont = fontPx(14, QFont::Medium);
    const double valueWidth = QFontMetricsF(valueFont).horizontalAdvance(m_value);
    // The value ends here, left of the icon with a 6 px gap: at the hinted width of 140 this is
    // 140 - 12 - 16 - 6 = 106.
    const double right = width() - 12 - icon - 6;
    painter.setFont(labelFont);
    painter.setPen(toQColor(AppColors::text().withOpacity(0.7)));
    // The value gets its full width first and the label takes what remains, shortened if needed.
    // With a 20 px value and right at 106 the label has 106 - 20 - 8 - 12 = 66 px, ending 8 px
    // before the value. In a very narrow field the width stops at 0 instead of turning negative.
    const QRectF labelBox(12, 0, std::max(0.0, right - valueWidth - 8 - 12), height());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(labelFont).elidedText(m_label, Qt::ElideRight, labelBox.width()));
    painter.setFont(valueFont);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(right - valueWidth, 0, valueWidth, height()), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_value);
    MaterialIcons::paint(painter, QRectF(width() - 12 - icon, (height() - icon) / 2.0, icon, icon),
        m_open ? QStringLiteral("unfold_less") : QStringLiteral("unfold_more"), toQColor(AppColors::textMuted()), icon);
}
