#pragma once

#include "features/library/domain/library_history.h"
#include "features/library/domain/offline_status.h"
#include "models/confession_document.h"
#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_collection_entries.h"
#include "services/bible_audio/bible_audio_catalog_entry.h"
#include "services/commentary/commentary_catalog_service.h"

#include <QList>
#include <QString>
#include <QStringList>

class BibleAudioStorageService;
class CommentaryStorageService;
class ConfessionStorageService;
class HymnStorageService;
class LetterStorageService;
struct BibleAudioManifestEntry;
struct BibleTranslation;

// What the library's home shows: the faces and counts of its shelves, and the browse
// cards with what each catalogue offers.

// Of `entries`, the people with a portrait, by anchor year; all of them when fewer than
// four, else the first, the middle (length / 2) and the last, so that they span the
// centuries.
QList<HistoryEntry> spreadFaces(const QList<HistoryEntry> &entries);
// The faces of the commentary shelf: people naming a commentary.
QList<HistoryEntry> commentaryFaces(const LibraryHistory &history);
// The faces of the letters shelf: people naming a letter collection and no commentary.
QList<HistoryEntry> letterFaces(const LibraryHistory &history);

// How much of each kind is on the device.
struct LibraryShelfCounts
{
    int commentaries = 0;
    int confessions = 0;
    int letterCollections = 0;
    int hymnals = 0;
    int translations = 0;
    int bibleAudio = 0;
};

// The translations among the downloaded audio books, each counted once.
int distinctAudioTranslations(const QList<BibleAudioManifestEntry> &manifest);

// Each read afresh from its storage service's manifest; `downloadedTranslations` is the
// download store's count.
LibraryShelfCounts libraryShelfCounts(const CommentaryStorageService &commentaries, const ConfessionStorageService &confessions,
    const LetterStorageService &letters, const HymnStorageService &hymns, const BibleAudioStorageService &bibleAudio,
    int downloadedTranslations);

// The five catalogues the browse cards count, each empty until it has loaded.
struct LibraryCatalogs
{
    QList<CatalogEntry> commentaries;
    QList<ConfessionDocument> confessions;
    QList<LetterCollectionCatalogEntry> letterCollections;
    QList<HymnalCatalogEntry> hymnals;
    QList<BibleAudioCatalogEntry> bibleAudio;
};

// What one browse card shows and where it leads.
struct LibraryBrowseCardSpec
{
    QString icon;
    QString title;
    QString countLine;
    QString description;
    // In the catalogue's order; the card shows the first four.
    QStringList chips;
    QString actionLabel;
    QString route;
};

// The six catalogue cards, in order: translations, commentaries, creeds, letters, hymns,
// Bible audio.
QList<LibraryBrowseCardSpec> libraryBrowseCards(const LibraryCatalogs &catalogs, const QList<const BibleTranslation *> &downloadable);
// The seventh card, the lexicon's, from the offline status.
LibraryBrowseCardSpec lexiconBrowseCard(const LexiconOfflineStatus &status);

// Columns of the browse cards: one off the desktop shell; on it three from 1100 px of the
// section's width, else two.
inline constexpr int kLibraryBrowseWideWidth = 1100;
inline constexpr int kLibraryBrowseGap = 16;
int libraryBrowseColumns(bool desktopShell, int sectionWidth);
// (width − (columns − 1) × gap) ÷ columns.
int libraryBrowseCardWidth(int sectionWidth, int columns);
