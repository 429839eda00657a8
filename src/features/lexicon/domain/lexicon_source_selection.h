#pragma once

#include "services/word_study/lexicon_sources.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class LexemeIndex;
class LexiconService;
struct LexemeDossier;

// Which lexicon source a word sheet shows: the chosen entry's source, or one of the extra
// choices listed after the entries ("Encyclopedia", "Dictionary"). Entries arrive in
// stages (built-in first, online later); a later batch moves the sheet to its first entry
// only in the first 2.5 s and only while the reader has not chosen, so that the sheet never
// jumps under someone already reading it. One selection lives as long as the view of one
// word.
class LexiconSourceSelection
{
public:
    static constexpr qint64 kSettleWindowUs = 2'500'000;

    // Reads the opening time from `clock` (default: the system clock) once.
    explicit LexiconSourceSelection(const Clock *clock = nullptr);

    void apply(const QList<LexiconEntryRecord> &entries, bool firstList, const std::optional<QString> &initialId = std::nullopt);
    int indexIn(const QList<LexiconEntryRecord> &entries, const QStringList &extras) const;
    void selectIndex(int index, const QList<LexiconEntryRecord> &entries, const QStringList &extras);
    // The reader scrolled or chose: later batches keep the choice.
    void markManual() { m_manual = true; }

    const std::optional<QString> &selectedId() const { return m_selectedId; }
    const std::optional<QString> &selectedExtra() const { return m_selectedExtra; }
    bool manual() const { return m_manual; }

private:
    const Clock &m_clock;
    qint64 m_openedAtUs;
    std::optional<QString> m_selectedId;
    std::optional<QString> m_selectedExtra;
    bool m_manual = false;
};

enum class LexicalGender { masculine, feminine };

// A Hebrew noun's gender as its lexicons state it: the head of the BDB entry, else the
// primary Hebrew lexicon's morphology code.
namespace LexicalGenderLookup {
enum class BdbHeadGender { masculine, feminine, both, none };

std::optional<LexicalGender> fromEntries(const QList<LexiconEntryRecord> &entries);
BdbHeadGender bdbHead(const std::optional<QString> &definition);
std::optional<LexicalGender> fromTbesh(const std::optional<QString> &code);
} // namespace LexicalGenderLookup

// The one normal form of a Strong's id: white space removed anywhere, an optional G or H
// (either case) and one to five digits, written as the letter (`fallbackPrefix` when the
// text has none) and the number padded to at least four digits: " g 25" -> "G0025",
// "12345" -> "G12345". Anything else, a blank text included, is the empty text, which
// callers treat as no id.
QString normalizeStrongId(const QString &raw, QChar fallbackPrefix);

// What a dossier reads. Left empty: the process's lemma index and LexiconService::instance().
struct LexemeDossierSources
{
    std::function<Task<std::shared_ptr<const LexemeIndex>>()> index;
    LexiconService *lexicons = nullptr;
};

namespace LexiconExplorerService {
// "G0025" -> "G25"; anything not of that form unchanged.
QString displayStrong(const QString &strongNumber);
// normalizeStrongId with "G" unless another prefix is given.
QString normalizeStrong(const QString &strongNumber, QChar fallbackPrefix = QLatin1Char('G'));
// The key of the lexicon page a word study links to: none for Latin entries and blank or
// malformed numbers.
std::optional<QString> routeForWordStudy(bool latin, const std::optional<QString> &strongNumber);
// The word's dossier: its number normalised (a bare number is Greek), its first entry in
// the source order and its statistics when its corpus has a record of it. A text that is
// no Strong's number is a dossier of that text alone. A failed index or lexicon read
// reaches the caller.
Task<LexemeDossier> dossier(QString strongNumber, QStringList preferredSourceIds, LexemeDossierSources sources = {});
} // namespace LexiconExplorerService

// The Greek edition behind an English word-study source, as the bit of the tagged words'
// edition mask: "kjv" (any case) 64, the Textus Receptus; "web" 128, the Byzantine text;
// "bsb" 1, the Nestle-Aland 28th edition; none for any other id.
namespace GreekEditions {
std::optional<int> behind(const QString &sourceId);
} // namespace GreekEditions

// A short part-of-speech label of a morphology code ("n.", "v.", "adj.", ...), "" for none.
QString shortPosLabel(const std::optional<QString> &code);
