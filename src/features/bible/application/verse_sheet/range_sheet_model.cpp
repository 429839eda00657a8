/*
 * Holds the state of the sheet for a selected verse range and builds the texts, keys and routes it
 * hands on. The model is plain state without signals: its methods change the tab, the expansion,
 * the selected references and the page opened on top, and `headerShown` and `heightFactor` are
 * derived from that state when asked. The free functions keep no state; they reuse the
 * single-verse reference helpers and then widen the result to the range.
 */
#include "features/bible/application/verse_sheet/range_sheet_model.h"

#include <QStringList>
#include <QUrl>

bool isRangeNotesGroup(RangeTab tab)
{
    return tab == RangeTab::notes || tab == RangeTab::studies;
}

QString rangePanelKind(RangeTab tab)
{
    switch (tab) {
    case RangeTab::commentaries: return QStringLiteral("range_commentaries");
    case RangeTab::references: return QStringLiteral("range_references");
    case RangeTab::topics: return QStringLiteral("range_topics");
    case RangeTab::notes: return QStringLiteral("range_notes");
    case RangeTab::studies: return QStringLiteral("range_studies");
    }
    // Reached only by a value outside the listed tabs. The switch has no default, so a compiler
    // can warn when a new tab is left out.
    return {};
}

void RangeSheetModel::selectTab(RangeTab tab)
{
    // A new tab starts collapsed and without a weight or synthesis page on top. The selected
    // references are kept, so they survive a visit to another tab.
    m_tab = tab;
    m_expanded = false;
    m_weightTarget.reset();
    m_multiTarget.reset();
}

bool RangeSheetModel::tapNotesGroup()
{
    // Notes and studies share one group, so a tap on it while either is showing changes nothing,
    // and false tells the caller so.
    if (isRangeNotesGroup(m_tab)) {
        return false;
    }
    selectTab(RangeTab::notes);
    return true;
}

bool RangeSheetModel::toggleExpanded()
{
    m_expanded = !m_expanded;
    return m_expanded;
}

void RangeSheetModel::toggleReference(const QString &linkId)
{
    // `remove` answers true when the id was selected, which ends the toggle there. Only an
    // unselected id reaches the limit check, so a full selection can still be reduced; a further
    // id is ignored without notice.
    if (!m_selectedIds.remove(linkId) && m_selectedIds.size() < kMaxSelectedReferences) {
        m_selectedIds.insert(linkId);
    }
}

void RangeSheetModel::clearReferences()
{
    m_selectedIds.clear();
    m_expanded = false;
}

void RangeSheetModel::openWeight(ReferenceWeightTarget target)
{
    m_weightTarget = std::move(target);
}

void RangeSheetModel::closeWeight()
{
    // Closing also collapses the sheet, so the tab underneath returns at its normal size even if
    // the page had been expanded.
    m_weightTarget.reset();
    m_expanded = false;
}

void RangeSheetModel::openSynthesis(MultiReferenceTarget target)
{
    m_multiTarget = std::move(target);
}

void RangeSheetModel::closeSynthesis()
{
    m_multiTarget.reset();
    m_expanded = false;
}

bool RangeSheetModel::headerShown() const
{
    // Each of these states takes the header's place on its own, so all four must be off for it to
    // show.
    return !m_expanded && !m_weightTarget && !m_multiTarget && !m_markPageOpen;
}

double RangeSheetModel::heightFactor() const
{
    return m_multiTarget ? kSynthesisHeightFactor : kHeightFactor;
}

QString rangeLabel(const QString &bookName, const StudyRange &range)
{
    return QStringLiteral("%1 %2:%3\u2013%4").arg(bookName).arg(range.chapter).arg(range.firstVerse).arg(range.lastVerse);
}

QString rangeBookName(const BibleIndex &index, const QString &bookId)
{
    for (const BibleBookMeta &book : index.books) {
        if (book.id == bookId) {
            return book.name;
        }
    }
    // An unknown id falls back to the first book's name, and to the id itself when the index is
    // empty, which also keeps `first` from being called on an empty list.
    return index.books.isEmpty() ? bookId : index.books.first().name;
}

namespace {

// The range's first verse as the verse sheet's source; the label and the end come after.
ReferenceSource rangeAsSource(const StudyRange &range, const QString &bookName)
{
    return ReferenceSource{range.bookId, bookName, range.chapter, range.firstVerse, range.translationId};
}

} // namespace

ReferenceWeightArgs rangeReferenceWeightArgs(const ReferenceWeightTarget &target, const StudyRange &range, const QString &bookName)
{
    // The helper sees a source of one verse, the range's first. The label and the end verse have
    // to be set after it, or the result would describe that verse alone.
    ReferenceWeightArgs args = referenceWeightArgsFor(target, rangeAsSource(range, bookName));
    args.sourceRef = rangeLabel(bookName, range);
    args.sourceVerseEnd = range.lastVerse;
    return args;
}

MultiReferenceWeightArgs rangeMultiReferenceArgs(const MultiReferenceTarget &target, const StudyRange &range, const QString &bookName)
{
    MultiReferenceWeightArgs args = multiReferenceArgsFor(target, rangeAsSource(range, bookName));
    args.sourceRef = rangeLabel(bookName, range);
    args.sourceVerseEnd = range.lastVerse;
    return args;
}

QString rangeReferenceWeightKey(const StudyRange &range, const ReferenceWeightTarget &target)
{
    return QStringLiteral("rw-range:%1:%2:%3:%4").arg(range.bookId).arg(range.chapter).arg(range.firstVerse).arg(target.passage.id);
}

QString rangeMultiReferenceKey(const StudyRange &range, const MultiReferenceTarget &target)
{
    return QStringLiteral("mrw-range:%1:%2:%3:%4:%5")
        .arg(range.bookId)
        .arg(range.chapter)
        .arg(range.firstVerse)
        .arg(target.mode)
        .arg(target.targets.size());
}

QString rangeAddReferenceRoute(const StudyRange &range)
{
    // The book id is escaped so that a space or `&` in it cannot break the query apart. The
    // escaped bytes are plain ASCII, so the Latin-1 conversion loses nothing.
    return QStringLiteral("/add-reference?fromBook=") + QString::fromLatin1(QUrl::toPercentEncoding(range.bookId))
        + QStringLiteral("&fromChapter=%1&fromVerse=%2&fromVerseEnd=%3").arg(range.chapter).arg(range.firstVerse).arg(range.lastVerse);
}

QString rangeAssistantSummary(const QString &label, const StudyRange &range,
    const std::optional<QList<QPair<int, QString>>> &chapterVerses, const QString &translationLabel,
    const QString &provenanceNote)
{
    QStringList parts;
    if (chapterVerses) {
        for (const auto &[number, text] : *chapterVerses) {
            // Both ends count. The verses keep the order of the list given, each led by its
            // number, as in `28 text 29 text`.
            if (number >= range.firstVerse && number <= range.lastVerse) {
                parts.append(QString::number(number) + ' ' + text.trimmed());
            }
        }
    }
    // Covers a chapter that was not given as well as one with no verse inside the range, so the
    // assistant still learns what is selected.
    if (parts.isEmpty()) {
        return QStringLiteral("The reader has ") + label + QStringLiteral(" selected.");
    }
    QString summary = label + QStringLiteral(" (") + translationLabel + QStringLiteral("): \"") + parts.join(' ') + '"';
    // The note goes on a line of its own after the closing quote, so it is not read as part of the
    // passage.
    if (!provenanceNote.isEmpty()) {
        summary += '\n' + provenanceNote;
    }
    return summary;
}

QString rangeAssistantPrompt(const QString &label)
{
    return QStringLiteral("Exegete ") + label
        + QStringLiteral(". Give me the passage in its context, what the key terms carry in the original, what it "
                         "teaches, and how the confessions read it.");
}

QString rangeAssistantDescription(const QString &label)
{
    return QStringLiteral("the multi-verse drawer for ") + label + QStringLiteral(" in the Bible reader");
}

QString rangeAssistantInputHint(const QString &label)
{
    return QStringLiteral("Ask about ") + label + QChar(0x2026);
}
