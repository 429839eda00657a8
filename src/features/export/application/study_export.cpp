/*
 * Turns a study snapshot and a content selection into an export document, and supplies the counts,
 * confirmation sentence, extension and default file name that go with it. The selection is a list
 * of keys in which "all" stands alone; buildStudyExportDocument asks it section by section what to
 * include, and resolves the passage ids in links and notes through an index built first. The
 * finished document holds only strings, which toPlainText joins, so it no longer depends on the
 * snapshot.
 */
#include "features/export/application/study_export.h"

#include "data/bible_study_snapshot.h"
#include "features/study/application/add_reference_rules.h"
#include "services/bible/reference_format.h"
#include "services/study/note_document.h"

#include <QHash>

StudyExportCounts StudyExportCounts::of(const BibleStudySnapshot &snapshot)
{
    return {static_cast<int>(snapshot.passages.size()), static_cast<int>(snapshot.topics.size()),
        static_cast<int>(snapshot.references.size()), static_cast<int>(snapshot.notes.size())};
}

bool StudyExportSelection::shows(const QString &key) const
{
    return m_keys.contains(key) || holdsAll();
}

// From {"all"}, toggling notes gives {"notes"}, topics then gives {"notes", "topics"}, and notes
// again leaves {"topics"}; toggling topics off returns to {"all"}. Choosing all three kinds one by
// one does not turn into "all".
void StudyExportSelection::toggle(const QString &key)
{
    if (key == StudyExportContent::all) {
        m_keys = {StudyExportContent::all};
        return;
    }
    m_keys.removeAll(StudyExportContent::all);
    if (m_keys.contains(key)) {
        m_keys.removeAll(key);
        if (m_keys.isEmpty()) {
            m_keys << StudyExportContent::all;
        }
    } else {
        m_keys << key;
    }
}

QString studyExportContentsPhrase(const StudyExportSelection &selection)
{
    return selection.holdsAll() ? QStringLiteral("all content") : selection.keys().join(QStringLiteral(", "));
}

QString studyExportConfirmation(const QString &format, const StudyExportSelection &selection)
{
    return QStringLiteral("Your Bible study will be exported as ") + format.toUpper() + QStringLiteral(" including ")
        + studyExportContentsPhrase(selection) + QStringLiteral(".");
}

QString studyExportExtension(const QString &format)
{
    if (format == StudyExportFormat::image) {
        return QStringLiteral("png");
    }
    if (format == StudyExportFormat::text) {
        return QStringLiteral("txt");
    }
    // Any format other than image and text ends here, not just pdf.
    return QStringLiteral("pdf");
}

QString studyExportDefaultFileName(const QString &format, const QDate &date)
{
    return QStringLiteral("Vellumar study ") + date.toString(Qt::ISODate) + QLatin1Char('.') + studyExportExtension(format);
}

QString StudyExportDocument::toPlainText() const
{
    QString out = title + QLatin1Char('\n') + date + QLatin1Char('\n');
    for (const StudyExportSection &section : sections) {
        out += QLatin1Char('\n') + section.heading + QLatin1Char('\n');
        for (const QString &line : section.lines) {
            out += line + QLatin1Char('\n');
        }
    }
    return out;
}

namespace {

// A link or note whose passage is not in the snapshot shows the raw id, so its line is kept rather
// than dropped.
QString studyExportPassageLabel(const QHash<QString, const BiblePassage *> &passages, const QString &id)
{
    const auto it = passages.constFind(id);
    return it == passages.constEnd() ? id : formatReference(**it);
}

} // namespace

StudyExportDocument buildStudyExportDocument(const BibleStudySnapshot &snapshot, const StudyExportSelection &selection, const QDate &date)
{
    StudyExportDocument document;
    document.title = QStringLiteral("Vellumar study export");
    document.date = date.toString(Qt::ISODate);

    // The index points into snapshot.passages, so it is valid only while that list stays
    // unchanged, here for the length of this call. If two passages share an id, the later one is
    // used.
    QHash<QString, const BiblePassage *> passages;
    passages.reserve(snapshot.passages.size());
    for (const BiblePassage &passage : snapshot.passages) {
        passages.insert(passage.id, &passage);
    }

    // Tests holdsAll, not shows: passages have no key of their own, so picking topics, references
    // and notes separately leaves this section out.
    if (selection.holdsAll()) {
        StudyExportSection section{QStringLiteral("Passages"), {}};
        for (const BiblePassage &passage : snapshot.passages) {
            // Line breaks and runs of white space collapse to single spaces, so a passage takes
            // one line; one without text shows only its reference.
            const QString text = passage.text.simplified();
            section.lines << (text.isEmpty() ? formatReference(passage) : formatReference(passage) + QStringLiteral(" — ") + text);
        }
        document.sections << section;
    }
    // A chosen kind with no records still gets its section, as a heading without lines.
    if (selection.shows(StudyExportContent::topics)) {
        StudyExportSection section{QStringLiteral("Topics"), {}};
        for (const Topic &topic : snapshot.topics) {
            section.lines << topic.name + QStringLiteral(" (") + QString::number(topic.passageCount)
                    + (topic.passageCount == 1 ? QStringLiteral(" passage)") : QStringLiteral(" passages)"));
        }
        document.sections << section;
    }
    if (selection.shows(StudyExportContent::references)) {
        StudyExportSection section{QStringLiteral("Cross-references"), {}};
        for (const ReferenceLink &link : snapshot.references) {
            section.lines << studyExportPassageLabel(passages, link.fromPassageId) + QStringLiteral(" → ")
                    + studyExportPassageLabel(passages, link.toPassageId) + QStringLiteral(" (") + referenceTypeLabel(link.type)
                    + QLatin1Char(')');
        }
        document.sections << section;
    }
    if (selection.shows(StudyExportContent::notes)) {
        StudyExportSection section{QStringLiteral("Study notes"), {}};
        for (const StudyNote &note : snapshot.notes) {
            section.lines << studyExportPassageLabel(passages, note.passageId) + QStringLiteral(": ") + plainTextProjection(note.content);
        }
        document.sections << section;
    }
    return document;
}
