/*
 * Pairs the instrument labels with their catalogue columns in one fixed table, and keeps a hymn's
 * own label-to-source pairs in a list searched from the front. A list is used because order
 * carries meaning: the first entry is the default instrument. Labels match exactly, case included.
 */
#include "services/hymns/hymn_instruments.h"

const QList<HymnInstrumentColumn> &hymnInstrumentColumns()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const QList<HymnInstrumentColumn> columns = {
        {kHymnAcappella, "audio_url_choir"},
        {kHymnPiano, "audio_url_piano"},
        {kHymnPianoChoir, "audio_url_piano_choir"},
        {kHymnOrgan, "audio_url_organ"},
        {kHymnOrganChoir, "audio_url_organ_choir"},
    };
    return columns;
}

bool isHymnInstrumentLabel(const QString &label)
{
    for (const HymnInstrumentColumn &column : hymnInstrumentColumns()) {
        if (column.label == label) {
            return true;
        }
    }
    return false;
}

HymnInstruments::HymnInstruments(std::initializer_list<std::pair<QString, QString>> entries)
{
    // Goes through `insert` so that repeated labels merge: Piano=a, Organ=b, Piano=c gives
    // Piano=c, then Organ=b.
    for (const auto &[label, source] : entries) {
        insert(label, source);
    }
}

void HymnInstruments::insert(const QString &label, const QString &source)
{
    for (auto &entry : m_entries) {
        if (entry.first == label) {
            entry.second = source;
            return;
        }
    }
    m_entries.append({label, source});
}

std::optional<QString> HymnInstruments::sourceFor(const QString &label) const
{
    for (const auto &[name, source] : m_entries) {
        if (name == label) {
            return source;
        }
    }
    return std::nullopt;
}

QStringList HymnInstruments::labels() const
{
    QStringList labels;
    labels.reserve(m_entries.size());
    for (const auto &entry : m_entries) {
        labels.append(entry.first);
    }
    return labels;
}

std::optional<QString> HymnInstruments::firstLabel() const
{
    return m_entries.isEmpty() ? std::nullopt : std::optional<QString>(m_entries.first().first);
}
