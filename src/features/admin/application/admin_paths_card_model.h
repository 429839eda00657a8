#pragma once

#include "features/admin/application/admin_devotional_card_model.h"
#include "features/admin/application/admin_paths_models.h"

#include <QList>
#include <QString>

// What the Paths card shows of one usage record, GUI-free. Percentages round halves away
// from zero; counts print in plain digits; ids outside the label tables show as they come.

// "Catechism", "Topic quiz", …, "Easy"; another text as itself.
QString pathsAccuracyLabel(const QString &label);
// "Chapter walk", "Whole Bible", …; another scope as itself.
QString pathsScopeLabel(const QString &scope);
// "Easy", …, "Any", "Easy to hard"; another level as itself.
QString pathsQuickPlayLabel(const QString &level);
// "Bible Trivia", "Catechism"; another mode as itself.
QString pathsModeLabel(const QString &mode);
// "1 person", "5 people".
QString pathsPeopleCount(qint64 count);

// "69% right · 7d", or "no answers · 7d".
QString pathsHeader(const PathsUsage &usage, const QString &windowLabel);
// Who played and how much of what was dealt got finished.
QString pathsSubtitle(const PathsUsage &usage);

// The modes shown, against the largest `opens`; empty when none was opened.
QList<AdminBarRowModel> pathsModeRows(const QList<PathsModeUsage> &modes);
// "5 people · 1m 05s".
QString pathsModeDetail(const PathsModeUsage &mode);
QString pathsNoModeNote();
QString pathsModeNote();

// The rows answered, against the largest `answered`; empty when none was.
QList<AdminBarRowModel> pathsAccuracyRows(const QList<PathsAccuracyRow> &rows);
// "22% right · 1 person".
QString pathsAccuracyDetail(const PathsAccuracyRow &row);
QString pathsNoTriviaNote();
QString pathsTriviaNote();
QString pathsNoKindNote();
QString pathsKindNote();

// The scopes dealt, then the Quick play levels as sub-rows, all against the scopes'
// largest; empty (only the note) when no scope was dealt.
QList<AdminBarRowModel> pathsScopeRows(const QList<PathsScopeUsage> &scopes, const QList<PathsQuickPlayRow> &quick);
QString pathsNoScopeNote();
QString pathsQuickPlayNote();

// Whether anyone got anywhere; the block is the empty note otherwise.
bool pathsShowsReach(const PathsReach &reach);
QString pathsNoReachNote();
// "1 person has finished a chapter · median 3, furthest 12 (1 whole book)."
QString pathsReachText(const PathsReach &reach);
// "Furthest catechism walk: 2 paths · best runs …".
QString pathsWalkNote(const PathsReach &reach);

// Five rows against the cohort, each with its share.
QList<AdminBarRowModel> pathsRetentionRows(const PathsRetention &retention);
QString pathsRetentionFootnote(const PathsRetention &retention);
bool pathsShowsRetention(const PathsUsage &usage);

QString pathsClosingNote();
