/*
 * Turns the figures behind the statistics cards into tables. Four of the classes only have
 * LexiconTables build the rows and pass the result to the LexiconDataTable base, so they hold no
 * logic of their own. The collocation table instead wraps such a table in a column, because a note
 * may have to stand below it.
 */
#include "features/lexicon/presentation/widgets/lexicon_chart_tables.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QVBoxLayout>

CanonTable::CanonTable(
    const LexemeStats &stats, const QList<QPair<QString, QString>> &bookNames, const std::optional<QString> &bookFilter, QWidget *parent)
    : LexiconDataTable(LexiconTables::canon(stats, bookNames, bookFilter), parent)
{ }

ParsingTable::ParsingTable(const ParsingMatrix &matrix, const std::optional<QString> &cellFilter, QWidget *parent)
    : LexiconDataTable(LexiconTables::parsing(matrix, cellFilter), parent)
{ }

AuthorShareTable::AuthorShareTable(const AuthorShare &share, QWidget *parent)
    : LexiconDataTable(LexiconTables::authorShare(share), parent)
{ }

ComparisonTable::ComparisonTable(const LexemeComparison &comparison, QWidget *parent)
    : LexiconDataTable(LexiconTables::comparison(comparison), parent)
{ }

CollocationTable::CollocationTable(const CollocationField &field, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_table = new LexiconDataTable(LexiconTables::collocation(field), this);
    column->addWidget(m_table);
    // The label is made only when a note exists, so capNote() stays null otherwise.
    if (const std::optional<QString> note = LexiconTables::collocationCapNote(field)) {
        m_note = new QLabel(*note, this);
        // Shown literally: QLabel would otherwise guess from the text whether it is rich text.
        m_note->setTextFormat(Qt::PlainText);
        m_note->setWordWrap(true);
        m_note->setFont(fontPx(13));
        setTextColor(m_note, AppColors::textSecondary());
        column->addWidget(m_note);
    }
}
