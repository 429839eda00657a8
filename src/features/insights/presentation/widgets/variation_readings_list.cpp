/*
 * Lays out a chapter's variant readings once, in the constructors. The list gets its units from
 * variationEntries and makes a row per unit up to the limit; a row makes its base line and then
 * its alternatives, and each line places label, reading and sigla side by side. The texts and
 * child pointers stay in members for the getters, and nothing is rebuilt later.
 */
#include "features/insights/presentation/widgets/variation_readings_list.h"

#include "features/insights/domain/edition_witnesses_texts.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Fixed width in pixels of the label cell, kept even when the label is blank, so that the readings
// start at the same x.
constexpr int kReadingLabelColumn = 38;

} // namespace

VariationReading::VariationReading(const QString &label, const QString &text, const QStringList &sigla, const std::optional<QString> &gloss,
    bool base, bool rightToLeft, QWidget *parent)
    : PaintedTextWidget(text, parent)
    , m_sigla(sigla.join(QLatin1Char(' ')))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(0);
    // The dot marks an alternative, which comes with an empty label. A base line without a label,
    // as in a one-verse list, keeps a blank cell.
    QLabel *verse = plainTextLabel(label.isEmpty() && !base ? QStringLiteral("  ·") : label, fontPx(10.5), AppColors::textMuted(), this);
    verse->setFixedWidth(kReadingLabelColumn);
    verse->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(verse, 0, Qt::AlignTop);

    auto *reading = new QLabel(this);
    reading->setTextFormat(Qt::RichText);
    reading->setWordWrap(true);
    reading->setFont(fontPx(13.5, base ? QFont::DemiBold : QFont::Normal));
    const QString colour = cssColor(base ? AppColors::text() : AppColors::textSecondary());
    // The label renders HTML, so an unescaped < in the reading would be taken as markup. One arg
    // call with both values fills them in a single pass, which leaves a %1 inside the reading
    // alone.
    QString html = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour, text.toHtmlEscaped());
    if (gloss) {
        // The gloss is filled in last, because a later arg call would replace a %2 inside it. The
        // size converts 11.5 pixels to points at 96 per inch: 11.5 * 72 / 96 = 8.625.
        html += QStringLiteral("&nbsp;&nbsp;<span style=\"color:%1; font-size:%2pt; font-weight:400\">“%3”</span>")
                    .arg(cssColor(AppColors::textMuted()))
                    .arg(11.5 * 72.0 / 96.0)
                    .arg(gloss->toHtmlEscaped());
    }
    reading->setText(html);
    reading->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Absolute: under a right-to-left direction a plain AlignRight would mean the leading edge.
    reading->setAlignment((rightToLeft ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft) | Qt::AlignTop);
    row->addWidget(reading, 1);
    row->addSpacing(8);
    row->addWidget(plainTextLabel(m_sigla, fontPx(10.5, QFont::DemiBold), base ? AppColors::primary() : AppColors::textMuted(), this), 0,
        Qt::AlignTop);
}

VariationUnitRow::VariationUnitRow(const VariationUnit &unit, const std::optional<QString> &verseLabel, bool rightToLeft, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    m_lines.append(new VariationReading(verseLabel.value_or(QString()), unit.base, unit.witnesses, std::nullopt, true, rightToLeft, this));
    for (const AltReading &alt : unit.alts) {
        m_lines.append(new VariationReading(QString(), variationAltText(alt), alt.witnesses, alt.gloss, false, rightToLeft, this));
    }
    for (VariationReading *line : m_lines) {
        column->addWidget(line);
    }
}

VariationReadingsList::VariationReadingsList(
    const BookReadings &readings, int chapter, const QList<int> &verses, int limit, bool rightToLeft, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<VariationEntry> entries = variationEntries(readings, chapter, verses);
    // Leaves before any text is set, so heading, credit and more text stay empty and rows() gives
    // an empty list.
    if (entries.isEmpty()) {
        return;
    }
    // One verse listed (the scope's one, or the only contested one): its reference heads
    // the list and the rows carry none.
    const bool oneVerse = verses.size() == 1;
    m_heading = oneVerse ? QStringLiteral("Readings · %1:%2").arg(chapter).arg(verses.first()) : QStringLiteral("Readings");
    m_credit = variationCredit(readings);
    auto *head = new QHBoxLayout();
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(plainTextLabel(m_heading, fontPx(13, QFont::Bold), AppColors::text(), this), 1);
    head->addWidget(plainTextLabel(m_credit, fontPx(10.5), AppColors::textMuted(), this), 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(head);
    column->addSpacing(6);
    // With 5 entries and a limit of 3, the first 3 get rows and moreInChapter below gets 2.
    for (qsizetype i = 0; i < entries.size() && i < limit; ++i) {
        const VariationEntry &entry = entries.at(i);
        // The label depends on how many verses were asked for, not on how many have entries: two
        // verses with one contested still give labelled rows.
        const std::optional<QString> label
            = oneVerse ? std::nullopt : std::optional<QString>(QStringLiteral("%1:%2").arg(chapter).arg(entry.verse));
        auto *row = new VariationUnitRow(entry.unit, label, rightToLeft, this);
        column->addWidget(row);
        m_rows.append(row);
    }
    if (entries.size() > limit) {
        m_more = moreInChapter(int(entries.size() - limit));
        column->addSpacing(2);
        column->addWidget(plainTextLabel(m_more, fontPx(11), AppColors::textMuted(), this));
    }
}
