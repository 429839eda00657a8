#pragma once

#include "models/hymns/hymn.h"
#include "models/letters/letter_body.h"
#include "services/hymns/hymn_score_map.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AssetSource;
class HymnDataService;

// ---- Letter step ----

// The letter id of a step's link ("/letters/<id>"): its second path segment; none for a
// link that is no URI or has fewer than two segments.
std::optional<QString> devotionalLetterIdFromLink(const QString &link);

// The paragraphs of every section in order, trimmed, blank ones left out; section titles
// are not part of the text.
QStringList devotionalLetterParagraphs(const LetterBody &body);

// How far the reader has come: offset ÷ maximum extent clamped to 0…1, and 1 for a letter
// that does not scroll.
double devotionalLetterProgress(double offset, double maxExtent);

// ---- Hymn step ----

// The sample hymn whose score and recordings ship with the app.
inline const QString kDevotionalSampleHymnTitle = QStringLiteral("'Tis Midnight, and on Olive's Brow");
inline const QString kDevotionalSampleHymnFirstLine
    = QStringLiteral("’Tis midnight, and on Olive’s brow the star is dimmed that lately shone");
// Its recordings, relative to "assets/" as the player's asset sources take them.
inline const QString kDevotionalSampleHymnPianoAsset = QStringLiteral("hymns/sample/tismid_piano.mp3");
inline const QString kDevotionalSampleHymnOrganAsset = QStringLiteral("hymns/sample/tismid_organ.mp3");
// "William Bingham Tappan · 1822 · Meter L.M.": the author as the hymn's source record
// names him.
QString devotionalSampleHymnMetaLine();

// The hymn id in the link's `play` query parameter; none when absent or empty.
std::optional<QString> devotionalHymnPlayId(const QString &link);

// A hymn's meta line: its author and meter that are not blank, joined by " · "; none when
// both are blank.
std::optional<QString> devotionalHymnMetaLine(const Hymn &hymn);

// What the hymn step shows: the sample's score picture and map (both or neither make a
// score), the day's hymn's lyrics, and the header's title, first line and meta line.
struct DevotionalHymnScoreBundle
{
    std::optional<QString> svg;
    std::shared_ptr<const HymnScoreMap> map;
    std::optional<QString> lyrics;
    std::optional<QString> title;
    std::optional<QString> firstLine;
    std::optional<QString> metaLine;

    bool hasScore() const { return svg.has_value() && map != nullptr; }
};

// The bundle of the day's hymn (none without one) and the sample's texts as read (none
// when missing or unreadable): with a score, the sample's own header; without, the day's
// hymn's header.
DevotionalHymnScoreBundle devotionalHymnBundle(
    const std::optional<Hymn> &dayHymn, const std::optional<QString> &svgText, const std::optional<QString> &mapText);

// Whether a listened fraction folds the header: with a score, once, at the first fraction
// above 0.
bool devotionalHymnFoldsHeader(bool hasScore, bool collapseRequested, double fraction);

// Reads the day's hymn named by the link's `play` (from `hymns`, the process's when null,
// asked only with a `play`) and the sample's assets. Never fails: a library that cannot be
// read counts as no day hymn.
Task<DevotionalHymnScoreBundle> loadDevotionalHymnBundle(HymnDataService *hymns, const AssetSource &assets, QString link);
