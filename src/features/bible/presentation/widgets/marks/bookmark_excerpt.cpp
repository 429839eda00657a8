/*
 * Loads a verse's opening text asynchronously, then measures and paints it. The constructor and
 * setFields both go through startLoad, and load puts the answer in m_text, from which the height
 * and the painting are both derived. heightForWidth and paintEvent each break the text with
 * excerptLines in the same font, so the room asked for matches the lines drawn. A change of text
 * or font therefore needs updateGeometry as well as update.
 */
#include "features/bible/presentation/widgets/marks/bookmark_excerpt.h"

#include "constants/bible_translations.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr double kTopInset = 2.0;
constexpr double kLineHeight = 1.35;
constexpr int kMaxLines = 2;

struct ExcerptLines
{
    QList<QString> lines;
    double height = 0.0;
};

// Breaks the text at word boundaries and adds up the height of the lines. Empty text gives no
// lines and height 0, without even the top inset. With a font height of 20, one line takes 2 + 20
// * 1.35 = 29 and two take 56.
ExcerptLines excerptLines(const QString &text, const QFont &font, double width)
{
    ExcerptLines out;
    if (text.isEmpty()) {
        return out;
    }
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int consumed = 0;
    for (int i = 0; i < kMaxLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(std::max(1.0, width));
        const bool last = i == kMaxLines - 1;
        QString piece = text.mid(line.textStart(), line.textLength());
        consumed = line.textStart() + line.textLength();
        // Text is left over after the last line, so the elision runs from this line's start to the
        // end of the text: the piece alone already fits and would get no ellipsis.
        if (last && consumed < text.size()) {
            piece = metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, std::max(1.0, width));
        }
        out.lines.append(piece.trimmed());
    }
    layout.endLayout();
    out.height = kTopInset + out.lines.size() * metrics.height() * kLineHeight;
    return out;
}

} // namespace

BookmarkExcerpt::BookmarkExcerpt(Fields fields, ReadingPreferencesStore *reading, BookmarkExcerptReads reads, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(240).hintingPreferredWidth(), parent)
    , m_fields(std::move(fields))
    , m_reading(reading)
    , m_reads(std::move(reads))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (m_reading) {
        connect(m_reading, &ReadingPreferencesStore::changed, this, [this] {
            updateGeometry();
            update();
        });
    }
    startLoad();
}

void BookmarkExcerpt::setFields(const Fields &fields)
{
    if (fields == m_fields) {
        return;
    }
    // Stored before startLoad, which hands these fields to load; load later compares its own copy
    // with m_fields to see whether the answer is still wanted.
    m_fields = fields;
    if (!m_text.isEmpty()) {
        m_text.clear();
        updateGeometry();
        update();
    }
    startLoad();
}

void BookmarkExcerpt::startLoad()
{
    fireAndForget(load(QPointer<BookmarkExcerpt>(this), m_fields, m_reads), QStringLiteral("[BookmarkExcerpt]"));
}

// Static, with its parameters by value, because the widget may be deleted while the coroutine is
// suspended. The copies live in the coroutine frame, and self turns null on deletion, so it is
// tested first after the co_await.
Task<> BookmarkExcerpt::load(QPointer<BookmarkExcerpt> self, Fields fields, BookmarkExcerptReads reads)
{
    const QString text = co_await loadBookmarkExcerpt(fields.translationId, fields.bookId, fields.chapter, fields.verse, std::move(reads));
    if (!self || self->m_fields != fields || self->m_text == text) {
        co_return;
    }
    self->m_text = text;
    self->setAccessibleName(text);
    self->updateGeometry();
    self->update();
}

Qt::LayoutDirection BookmarkExcerpt::textDirection() const
{
    const BibleTranslation *translation = translationById(m_fields.translationId);
    return translation && translation->rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

QFont BookmarkExcerpt::textFont() const
{
    QFont font = fontPx(15);
    if (m_reading) {
        font = applyReadingFont(verseFontId(translationById(m_fields.translationId), m_reading->fontFamily()), font);
    }
    return font;
}

int BookmarkExcerpt::heightForWidth(int width) const
{
    return int(std::ceil(excerptLines(m_text, textFont(), width).height));
}

void BookmarkExcerpt::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = textFont();
    const QFontMetricsF metrics(font);
    const ExcerptLines lines = excerptLines(m_text, font, width());
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.setLayoutDirection(textDirection());
    const double step = metrics.height() * kLineHeight;
    double y = kTopInset;
    for (const QString &line : lines.lines) {
        const Qt::Alignment align = textDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        QTextOption option(align | Qt::AlignVCenter);
        option.setTextDirection(textDirection());
        // The lines are already broken, so the painter must not wrap one again into the space of
        // the next.
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(QRectF(0, y, width(), step), line, option);
        y += step;
    }
}
