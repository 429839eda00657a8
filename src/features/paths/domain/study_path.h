#pragma once

#include "constants/study_language.h"
#include "models/confession_document.h"

#include <QList>
#include <QString>

#include <optional>

// A short run of consecutive questions of one catechism, walked as one quiz session. A
// plan is cut afresh from the loaded document whenever it is needed and never stored; what
// is stored is each path's progress, keyed by its id.
struct StudyPath
{
    QString setId; // the catechism's meta id
    int index = 1; // 1, 2, 3 … in the order built, without gaps
    QString title;
    QString rangeLabel; // "Q. 1–3"; may be empty
    QList<ConfessionSection> sections; // in document order

    // "westminster-shorter-catechism:3": the key of the path's progress and, split at the
    // last ":", the arguments of its session route.
    QString id() const { return setId + QLatin1Char(':') + QString::number(index); }

    bool operator==(const StudyPath &) const = default;
};

// One unit of a catechism's fixed outline. Only `to` and `title` cut the document: a unit
// starts where the one before it ended, so `from` only documents the table.
struct StudyPathOutlineUnit
{
    int from = 0;
    int to = 0;
    QString title; // English

    bool operator==(const StudyPathOutlineUnit &) const = default;
};

// The outline of the two Westminster catechisms; none for every other document.
std::optional<QList<StudyPathOutlineUnit>> pathOutlineFor(const QString &documentId);

// The Spanish title of an outline unit, looked up by its English title; none for a title
// the table lacks.
std::optional<QString> spanishPathOutlineTitle(const QString &englishTitle);

// The document's paths: by its outline when it has one, else by its chapters (units of
// four questions under twelve chapters, one path per chapter from twelve on). Chapters
// without sections make no path, so a document without sections has none. The language
// decides only the range labels' prefix ("Q. " or "P. ") and the outline titles.
QList<StudyPath> buildPaths(const ConfessionDocument &document, StudyLanguage language = StudyLanguage::en);

// The steps of the cut, named as the plan names them.
namespace StudyPathPlan {

// Every section of the document cut by the outline's `to`s, the last unit taking what is
// left; a unit that would hold nothing makes no path.
QList<StudyPath> _fromOutline(const ConfessionDocument &document, const QList<StudyPathOutlineUnit> &outline, StudyLanguage language);
// "Q. 1–3" from the question numbers of the first and last section, "Q. 5" when they are
// equal; else the short labels the same way; "" for no sections.
QString _rangeLabel(const QList<ConfessionSection> &sections, StudyLanguage language);
// The digits after the first "Q." or "P." (capital letter, full stop, optional blanks) in
// the label; none without one.
std::optional<int> _questionNumber(const ConfessionSection &section);
// The label without a leading code of two to six capitals or digits and the blanks after
// it, trimmed.
QString _shortLabel(const ConfessionSection &section);

} // namespace StudyPathPlan
