#pragma once

#include "constants/study_language.h"
#include "features/paths/application/paths_progress_summaries.h"
#include "features/paths/domain/path_progress.h"
#include "features/settings/application/catechism_sources.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// What the catechism and document pickers show on each row, apart from how it is drawn.

// The option's title; in Spanish the document's Spanish title where the table has one.
QString pathsPickerRowLabel(const CatechismSource &option, StudyLanguage language);

// Whether the progress holds any entry of the set (a key of the set id and ":").
bool pathsSetWalked(const std::vector<PathProgressMap::Entry> &entries, const QString &setId);

// A catechism row's line: none without a record of at least one path; "3 of 33 paths
// finished · 9%" once walked ("3 de 33 sendas terminadas · 9 %"), else "Not started yet".
std::optional<QString> pathsCatechismRowLine(const std::optional<PathSetProgress> &record, bool walked, StudyLanguage language);

// A document row's line: none without quiz cards; "12 of 33 articles learned · 36%" once
// any is learned, else "Not started yet".
std::optional<QString> pathsDocumentRowLine(const std::optional<PathDocumentProgress> &record, StudyLanguage language);
// A document offers a reset once any of its cards is learned.
bool pathsDocumentResettable(const std::optional<PathDocumentProgress> &record);

// The confirmation of a reset: "Reset Westminster Shorter Catechism?" with what it undoes.
struct PathsResetQuestion
{
    QString title;
    QString body;
};
PathsResetQuestion pathsCatechismResetQuestion(const QString &label, StudyLanguage language);
PathsResetQuestion pathsDocumentResetQuestion(const QString &label, StudyLanguage language);
// The reset button's tooltip: "Reset " + label.
QString pathsResetTooltip(const QString &label, StudyLanguage language);

// The group heading standing before row `row` of the document list: before the first row
// and at every change of group.
struct PathsPickerHeading
{
    int row = 0;
    QString label;
    bool first = false;

    bool operator==(const PathsPickerHeading &) const = default;
};
QList<PathsPickerHeading> pathsDocumentHeadings(const QList<CatechismSource> &documents, StudyLanguage language);

// The options of each list, in option order: the catechisms, and every other kind.
QList<CatechismSource> pathsCatechismOptions(const QList<CatechismSource> &options);
QList<CatechismSource> pathsDocumentOptions(const QList<CatechismSource> &options);
