#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct BibleStudySnapshot;

// What the export page decides apart from its views: the content selection, the counts,
// the confirmation sentence and the exported document's text.

// The output formats, as the page holds them.
namespace StudyExportFormat {
inline const QString pdf = QStringLiteral("pdf");
inline const QString image = QStringLiteral("image");
inline const QString text = QStringLiteral("text");
} // namespace StudyExportFormat

// The content keys a selection holds.
namespace StudyExportContent {
inline const QString all = QStringLiteral("all");
inline const QString topics = QStringLiteral("topics");
inline const QString references = QStringLiteral("references");
inline const QString notes = QStringLiteral("notes");
} // namespace StudyExportContent

// The amounts of study data the page shows.
struct StudyExportCounts
{
    int passages = 0;
    int topics = 0;
    int references = 0;
    int notes = 0;

    static StudyExportCounts of(const BibleStudySnapshot &snapshot);
    // What the "All" chip counts: topics, references and notes (passages are not counted).
    int allContent() const { return topics + references + notes; }
};

// The chosen kinds of content, in the order they were chosen. Never empty, and "all"
// never together with another key.
class StudyExportSelection
{
public:
    const QStringList &keys() const { return m_keys; }
    bool holdsAll() const { return m_keys.contains(StudyExportContent::all); }
    // Whether the key's chip shows selected: the key itself, or "all" for every kind.
    bool shows(const QString &key) const;
    // "all" resets to {"all"}; another key drops "all", then goes if present (falling
    // back to {"all"} when nothing is left) or is added at the end.
    void toggle(const QString &key);

private:
    QStringList m_keys{StudyExportContent::all};
};

// "all content", or the chosen keys joined by ", ".
QString studyExportContentsPhrase(const StudyExportSelection &selection);
// "Your Bible study will be exported as PDF including notes, topics."
QString studyExportConfirmation(const QString &format, const StudyExportSelection &selection);
// "pdf", "png" or "txt".
QString studyExportExtension(const QString &format);
// "Vellumar study 2026-12-30.pdf"
QString studyExportDefaultFileName(const QString &format, const QDate &date);

// The exported document as plain records: a title, the date and one section per kind.
struct StudyExportSection
{
    QString heading;
    QStringList lines;
};

struct StudyExportDocument
{
    QString title;
    QString date;
    QList<StudyExportSection> sections;

    // The title, the date, then each heading over its lines, sections apart by a blank line.
    QString toPlainText() const;
};

// Passages (only with "all"), Topics (name and passage count), Cross-references
// (from → to with the type's label), Study notes (reference and the note's plain text).
StudyExportDocument buildStudyExportDocument(const BibleStudySnapshot &snapshot, const StudyExportSelection &selection, const QDate &date);
