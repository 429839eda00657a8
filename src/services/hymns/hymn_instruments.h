#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The instrument labels of hymn recordings, in the order a hymn's instruments are listed
// when they come from the catalogue, with the catalogue column of each.
inline const QString kHymnAcappella = QStringLiteral("Acappella");
inline const QString kHymnPiano = QStringLiteral("Piano");
inline const QString kHymnPianoChoir = QStringLiteral("Piano + Choir");
inline const QString kHymnOrgan = QStringLiteral("Organ");
inline const QString kHymnOrganChoir = QStringLiteral("Organ + Choir");

struct HymnInstrumentColumn
{
    QString label;
    const char *column;
};
// "Acappella" audio_url_choir, "Piano" audio_url_piano, "Piano + Choir"
// audio_url_piano_choir, "Organ" audio_url_organ, "Organ + Choir" audio_url_organ_choir.
const QList<HymnInstrumentColumn> &hymnInstrumentColumns();
// One of the five labels above.
bool isHymnInstrumentLabel(const QString &label);

// The device-wide preference the players write when the user picks an instrument.
inline const QString kHymnPreferredInstrumentKey = QStringLiteral("hymn_preferred_instrument");

// Instrument label to audio source (a URL or a file URI), in the order they were added;
// the first label is the one a hymn starts with when nothing else is asked for.
class HymnInstruments
{
public:
    HymnInstruments() = default;
    HymnInstruments(std::initializer_list<std::pair<QString, QString>> entries);

    // A label already there keeps its place and takes the new source.
    void insert(const QString &label, const QString &source);
    std::optional<QString> sourceFor(const QString &label) const;
    bool contains(const QString &label) const { return sourceFor(label).has_value(); }
    QStringList labels() const;
    std::optional<QString> firstLabel() const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return int(m_entries.size()); }
    const QList<std::pair<QString, QString>> &entries() const { return m_entries; }

    bool operator==(const HymnInstruments &) const = default;

private:
    QList<std::pair<QString, QString>> m_entries;
};
