#pragma once

#include "features/bible/application/bible_search/bible_search_controller.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The sentences the search view shows, built from the controller's state; GUI-free so
// their exact wording is checked without a window.
namespace BibleSearchViewTexts {

// "1 verse", "248 verses": the number, a space and the noun, with "s" unless it is 1.
QString counted(int count, const QString &noun);
// The abbreviation of the translation table, or the id in upper case when unknown.
QString label(const QString &translationId);
// The full name of the translation table, or the id in upper case when unknown.
QString name(const QString &translationId);
// The abbreviation, or the id unchanged when unknown (the messages and the meta line).
QString abbreviation(const QString &translationId);

// What follows the bold count of the meta line: " · KJV via <service>" online; else
// " in 12 books · 31,102 searched in 3 ms" ("in …" only without a book filter; "<1" for a
// search under a millisecond).
QString metaRest(const BibleSearchController &controller);
// "End of results", or "End of results · 16 verses" from 16 on.
QString footer(std::optional<int> total);
// "Searches the King James Version on this device — no connection needed." and its online form.
QString idleLine(const QString &translationId, bool online);
// "Searching the King James Version…" (the id unchanged when unknown).
QString searching(const QString &translationId);

// The no-results title for the controller's query and scope ("No KJV verse has that
// word"), its body ("Try one word at a time:" or none) and the pieces offered as chips.
QString noResultsTitle(const BibleSearchController &controller);
std::optional<QString> noResultsBody(const BibleSearchController &controller);
// The raw text without straight and curly double quotes, split at runs of white space.
QStringList tryPieces(const QString &raw);

// The also-match block: its header title and its one-line note.
QString alsoTitle(const BibleSearchController &controller);
QString alsoNote(const BibleSearchController &controller);
// A row's subtitle: "<book> · <wording> wording" or "<book> · matches in A and B".
QString alsoSubtitle(const BibleSearchAlsoMatch &match);

// The suggestions of the idle help, in order.
const QStringList &suggestions();

} // namespace BibleSearchViewTexts
