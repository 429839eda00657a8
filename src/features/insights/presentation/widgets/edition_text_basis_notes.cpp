/*
 * Shows notes on the text behind a chapter's verses: a summary, a title with a credit, one
 * tappable row per note up to a limit, a count of the rest, and a key to the icons and
 * abbreviations in use. Everything is built once in the constructors from the given spec. The
 * summary, credit and total come from the whole basis, while the key and the abbreviations cover
 * only the notes on show. Rows and key items take their icons from the same two helpers, so a
 * symbol in the key matches the one in the rows. A tap on a row passes its verse number to the
 * caller's callback.
 */
#include "features/insights/presentation/widgets/edition_text_basis_notes.h"

#include "features/insights/domain/edition_witnesses_texts.h"
#include "features/lexicon/domain/text_basis_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Fixed, so that the icons and notes of all labelled rows line up however long the verse label is.
constexpr int kNoteLabelColumn = 38;
constexpr double kKeyIcon = 12;
constexpr double kRowIcon = 14;

QString departsIcon()
{
    return QStringLiteral("call_split");
}

QString infoIcon()
{
    return QStringLiteral("info_outline");
}

} // namespace

// The note is built twice side by side: as HTML for the label and as plain text in `m_text`. A
// change to what is shown has to be made in both. Without a label the verse column is left out and
// the row starts with the icon.
EditionTextBasisNoteRow::EditionTextBasisNoteRow(const TextBasisNote &note, const std::optional<QString> &label,
    std::function<void()> onTap, bool showSource, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    if (label) {
        QLabel *verse = plainTextLabel(*label, fontPx(10.5), AppColors::textMuted(), content);
        verse->setFixedWidth(kNoteLabelColumn);
        line->addWidget(verse, 0, Qt::AlignTop);
    }
    const bool departs = note.kind == TextBasisKind::departs;
    line->addWidget(
        new MaterialGlyph(departs ? departsIcon() : infoIcon(), departs ? AppColors::warning() : AppColors::textMuted(), kRowIcon, content),
        0, Qt::AlignTop);

    QString html;
    if (note.english) {
        // The label renders rich text, so the words are escaped first; otherwise a "<" in them
        // would be read as a tag. Passing both values in one arg() call also keeps a "%1" inside
        // the words from being replaced.
        html += QStringLiteral("<b style=\"color:%1\">%2 — </b>").arg(cssColor(AppColors::text()), note.english->toHtmlEscaped());
        m_text += *note.english + QStringLiteral(" — ");
    }
    // Each span is escaped by itself before the italic tags go round it, so the tags survive and
    // the note's own characters stay literal.
    for (const ItalicSpan &span : italicSpans(note.note)) {
        const QString escaped = span.text.toHtmlEscaped();
        html += span.italic ? QStringLiteral("<i>%1</i>").arg(escaped) : escaped;
        m_text += span.text;
    }
    if (showSource) {
        // Two cases only: any source other than `rotherham` is shown with the second name.
        const QString source = note.source == TextBasisSource::rotherham ? QStringLiteral("  · Rotherham 1902") : QStringLiteral("  · BSB");
        html += QStringLiteral("<span style=\"color:%1; font-size:%2pt\">%3</span>")
                    .arg(cssColor(AppColors::textMuted()))
                    .arg(11 * 72.0 / 96.0)
                    .arg(source.toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral("&nbsp;&nbsp;")));
        m_text += source;
    }
    auto *paragraph = new QLabel(content);
    paragraph->setTextFormat(Qt::RichText);
    paragraph->setWordWrap(true);
    paragraph->setFont(fontPx(12.5));
    setTextColor(paragraph, AppColors::textSecondary());
    paragraph->setText(html);
    line->addWidget(paragraph, 1);

    PressableRow::Options options;
    options.insets = QMargins(4, 5, 4, 5);
    options.borderRadius = 8;
    options.chevron = false;
    // The accessible name is made from the verse label alone, also when there is none; the note's
    // own text is not part of it.
    options.semanticLabel = EditionTextBasisTexts::rowAccessibleName(label);
    m_pressable = new PressableRow(content, std::move(onTap), options, this, ticker);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pressable);
}

EditionTextBasisKey::EditionTextBasisKey(const QString &icon, Color color, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
    , m_label(label)
{
    setAccessibleName(label);
    setFixedSize(sizeHint());
}

QSize EditionTextBasisKey::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(11));
    // The icon, a gap of 4 and the text, rounded up, plus a pixel of slack: a label 40.3 wide
    // gives 56.3, then 57, then 58. paintEvent starts the text at the same 16 px.
    return QSize(
        int(std::ceil(kKeyIcon + 4 + metrics.horizontalAdvance(m_label))) + 1, int(std::ceil(std::max(metrics.height(), kKeyIcon))));
}

void EditionTextBasisKey::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    MaterialIcons::paint(painter, QRectF(0, (height() - kKeyIcon) / 2.0, kKeyIcon, kKeyIcon), m_icon, toQColor(m_color), kKeyIcon);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.setFont(fontPx(11));
    painter.drawText(QRectF(kKeyIcon + 4, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

EditionTextBasisNotes::EditionTextBasisNotes(Spec spec, std::function<void(int verse)> openVerse, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (spec.basis.isEmpty()) {
        // With nothing to tell, the view takes no room, and the rows, keys and texts are left
        // unfilled.
        setFixedSize(0, 0);
        return;
    }
    namespace T = EditionTextBasisTexts;
    const QList<TextBasisSource> sources = spec.basis.sources();
    // Set only when the spec holds exactly one verse. The title then gets that verse and the rows
    // drop their labels; with several verses each row is labelled like "3:16" instead.
    const std::optional<int> single = spec.verses.size() == 1 ? std::optional<int>(spec.verses.first()) : std::nullopt;
    const QList<std::pair<int, TextBasisNote>> pairs = T::pairs(spec.basis, spec.order);
    // Keeps the first pairs in the order made above: of five pairs a limit of 2 leaves the first
    // two, and a limit of 10 leaves all five.
    const QList<std::pair<int, TextBasisNote>> shown = pairs.mid(0, spec.limit);

    m_summary = T::summary(spec.basis, int(spec.verses.size()), spec.septuagintShown, spec.scrollsShown);
    column->addWidget(plainTextLabel(m_summary, fontPx(11.5), AppColors::textMuted(), this, true));
    m_title = T::title(spec.chapter, single);
    m_credit = T::credit(spec.basis);
    auto *head = new QHBoxLayout();
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(plainTextLabel(m_title, fontPx(13, QFont::Bold), AppColors::text(), this), 1);
    head->addWidget(plainTextLabel(m_credit, fontPx(10.5), AppColors::textMuted(), this), 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(head);

    // Collected while the rows are built, so the key and the abbreviations below explain nothing
    // that the limit has hidden.
    QList<TextBasisNote> shownNotes;
    for (const auto &[verse, note] : shown) {
        shownNotes.append(note);
        const std::optional<QString> label
            = single ? std::nullopt : std::optional<QString>(QStringLiteral("%1:%2").arg(spec.chapter).arg(verse));
        // The callback is copied into each row, so it outlives this constructor, and it must be
        // callable because the tap does not check it. The source is named only when the whole
        // basis has more than one, even if the rows on show share a single source.
        auto *row = new EditionTextBasisNoteRow(
            note, label, [openVerse, verse = verse] { openVerse(verse); }, sources.size() > 1, this, ticker);
        column->addWidget(row);
        m_rows.append(row);
    }
    // Counted over the whole basis, not the cut list: with 7 notes and 3 rows the line speaks of 4
    // more. When all are shown there is no line and `m_more` is not set.
    const int total = spec.basis.count();
    if (shown.size() < total) {
        m_more = moreInChapter(total - int(shown.size()));
        column->addWidget(plainTextLabel(m_more, fontPx(11), AppColors::textMuted(), this));
    }
    const QList<T::KeyEntry> entries = T::keyEntries(shownNotes, sources);
    // The wrap is created only when it has entries, since an empty one would still be an item in
    // the column.
    if (!entries.isEmpty()) {
        auto *key = new WrapRow(12, 4, this);
        for (const T::KeyEntry &entry : entries) {
            auto *item = new EditionTextBasisKey(entry.departs ? departsIcon() : infoIcon(),
                entry.departs ? AppColors::warning() : AppColors::textMuted(), entry.label, key);
            key->add(item);
            m_keys.append(item);
        }
        column->addWidget(key);
    }
    m_abbreviations = OriginalTextBasisTexts::abbreviationKey(shownNotes);
    if (!m_abbreviations.isEmpty()) {
        column->addWidget(plainTextLabel(m_abbreviations, fontPx(10.5), AppColors::textMuted(), this, true));
    }
}
