#pragma once

#include "features/library/domain/offline_status.h"
#include "services/asset_packs/asset_pack.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AssetPackStore;
class BibleDownloadStore;
struct BibleAudioManifestEntry;
struct BibleTranslation;
struct ConfessionManifestEntry;
struct HymnalManifestEntry;
struct LetterCollectionManifestEntry;

// Every word and choice of the library's rows and notes: the installed view's sections,
// the catalogue rows of translations and data packs, the Bible audio list's headers and
// the offline notes. The views only lay out what these answer, so a row reads the same on
// every screen and the wording is tested without a window.
namespace LibraryRowTexts {

// ---- Installed view

struct SectionTexts
{
    QString title;
    QString subtitle;
    // Shown inside the card when the section lists nothing.
    QString empty;
};

SectionTexts translationsSection();
SectionTexts bibleAudioSection();
SectionTexts confessionsSection();
SectionTexts hymnsSection();
SectionTexts lettersSection();

// One row of an installed section, before it is a widget.
struct InstalledRow
{
    // The id the removing set and the remove callback speak of.
    QString id;
    // A Material glyph name, shown when there is no image.
    QString icon;
    QString title;
    QString subtitle;
    QString detail;
    // An asset path, a web address or a file path; none for a plain icon.
    std::optional<QString> imagePath;
    QString route;
    // Go to the route in place of the current page rather than pushing it.
    bool replacesRoute = false;
    bool showsOpen = false;
};

// "Downloaded · edition text, for comparison only", "Downloaded to this device" or
// "Downloaded · own versification".
QString installedTranslationDetail(const BibleTranslation &translation);

// The downloadable translations that `isDownloaded` holds, in table order.
QList<InstalledRow> installedTranslationRows(const std::function<bool(const QString &)> &isDownloaded);
QList<InstalledRow> installedTranslationRows(const BibleDownloadStore &downloads);
// One row per translation of the audio books, in the order each first occurs.
QList<InstalledRow> installedBibleAudioRows(const QList<BibleAudioManifestEntry> &manifest);
QList<InstalledRow> installedConfessionRows(const QList<ConfessionManifestEntry> &manifest);
QList<InstalledRow> installedHymnRows(const QList<HymnalManifestEntry> &manifest);
QList<InstalledRow> installedLetterRows(const QList<LetterCollectionManifestEntry> &manifest);

// Where a row's picture comes from, by its path's prefix.
enum class ImageSource { none, asset, network, file };
ImageSource imageSourceOf(const std::optional<QString> &path);

// ---- Catalogue rows

// The trailing control of a catalogue row; `none` when there is nothing to act on.
enum class RowControl { spinner, remove, builtIn, download, retry, none };

struct CatalogRowState
{
    QString status;
    // The status line in red.
    bool statusIsError = false;
    RowControl control = RowControl::download;
    QString tooltip;
    // A download or retry button that may be pressed now.
    bool enabled = true;
};

// A progress as a percentage, rounded half away from zero and not clamped (the translation
// row shows what the store reports).
int unclampedPercent(double progress);

// The translation catalogue's row of `translation` from what the store holds for it.
CatalogRowState translationRowState(
    const BibleTranslation &translation, bool downloaded, std::optional<double> progress, const std::optional<QString> &error);
CatalogRowState translationRowState(const BibleTranslation &translation, const BibleDownloadStore &store);

// A data pack's row: `removing` while the page removes it.
CatalogRowState assetPackRowState(const AssetPack &pack, const AssetPackStore &store, bool removing);

// ---- Bible audio list

// The reader (when there is one) and the licence, joined with " · ".
QString audioHeaderSubtitle(const std::optional<QString> &reader, const QString &license);

struct AudioCountLine
{
    QString text;
    // In the primary colour; else muted.
    bool primary = false;
};
// "66 books" before any is downloaded, "3 of 66 downloaded" after.
AudioCountLine audioCountLine(int downloaded, int total);

// Whether the header offers download-all: not while idle with every book of a non-empty
// list on the device.
bool audioHeaderOffersDownloadAll(bool running, int downloaded, int total);

// A ring's value: none (spinning) at exactly 0, else the fraction.
std::optional<double> ringFraction(double progress);

// ---- Offline notes

struct NoteTexts
{
    // A Material glyph name.
    QString icon;
    QString text;
};

NoteTexts translationOfflineNote();
NoteTexts bibleAudioInternetNote();
// `unpublished`: the artwork pack's download found nothing published (the offline copy
// wins when there is one).
NoteTexts illustrationsNote(bool offlineReady, bool unpublished = false);

struct LexiconNote
{
    NoteTexts note;
    // While a required pack downloads: the bar's value (none: moving) and the line under it.
    bool showsProgress = false;
    std::optional<double> barFraction;
    QString progressLine;
    // Otherwise, with packs missing: the button's label; empty when there is none.
    QString buttonLabel;
};
LexiconNote lexiconNote(const LexiconOfflineStatus &status);

} // namespace LibraryRowTexts
