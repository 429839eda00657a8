#pragma once

#include "features/library/domain/library_home_rules.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QList>

#include <functional>

// The five catalogue loads of the library's Browse view; each left out is the service's own.
struct LibraryCatalogLoads
{
    std::function<Task<QList<CatalogEntry>>()> commentaries = {};
    std::function<Task<QList<ConfessionDocument>>()> confessions = {};
    std::function<Task<QList<LetterCollectionCatalogEntry>>()> letterCollections = {};
    std::function<Task<QList<HymnalCatalogEntry>>()> hymnals = {};
    std::function<Task<QList<BibleAudioCatalogEntry>>()> bibleAudio = {};
    // Whether the build names a backend; left out, the build's own answer.
    std::function<bool()> backendConfigured = {};
};

// Starts, once, the five catalogue loads the Browse view counts and holds their futures, so
// that switching the library's views or building them again never fetches a catalogue
// twice. The library screen makes one as it is made.
//
// Without a backend the four remote catalogues are empty at once and their services are not
// asked; with one, a failed fetch is an empty list. The confession documents are always
// the library's own load (its built-in documents joined with the catalogue), whose errors
// reach whoever awaits them.
class LibraryCatalogFutures
{
public:
    explicit LibraryCatalogFutures(LibraryCatalogLoads loads = {});

    const SharedFuture<QList<CatalogEntry>> commentaries;
    const SharedFuture<QList<ConfessionDocument>> confessions;
    const SharedFuture<QList<LetterCollectionCatalogEntry>> letterCollections;
    const SharedFuture<QList<HymnalCatalogEntry>> hymnals;
    const SharedFuture<QList<BibleAudioCatalogEntry>> bibleAudio;

    // All five together; fails when one of them fails.
    Task<LibraryCatalogs> all() const;

private:
    struct Started;
    explicit LibraryCatalogFutures(Started started);
};
