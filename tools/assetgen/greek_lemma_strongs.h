#pragma once

#include "generated_bible.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Strong's numbers of Greek lemmas from the bibledit-data package: the Abbott-Smith
// lexicon (databases/abbottsmith.sqlite, entry.lemma → entry.strong) and the Greek
// Strong's dictionary (databases/greekstrong.sqlite, greekstrong.lemma → id). Both key a
// lemma without accents or breathings, final sigma as σ, as MorphGNT does.
//
// Unaccented keys collide (εἰς "into" and εἷς "one" are both "εισ"). A key naming
// several numbers is settled only by the accented lemma: the one number whose Strong's
// headword is written exactly so wins; otherwise the word stays unnumbered. No number
// is ever inferred from a likeness of forms.
class GreekLemmaStrongs
{
public:
    enum class Outcome {
        Numbered,
        // The key names several numbers and the accented lemma does not single one out.
        Ambiguous,
        // Neither table has the key.
        Unknown,
    };

    struct Answer
    {
        Outcome outcome = Outcome::Unknown;
        QString strong; // padded, when numbered
    };

    // Throws std::runtime_error when a database is missing or unreadable.
    static GreekLemmaStrongs read(const QString &root);

    // The number of a MorphGNT lemma key with its accented lemma. The key is tried as it
    // stands, then with its optional letters written out and left out ("ουτω(σ)"), then
    // with iota subscripts left out (MorphGNT writes σῴζω as "σωιζω", the lexicons "σωζω");
    // for each form Abbott-Smith first, then the Strong's dictionary.
    Answer numberFor(const QString &key, const QString &lemma) const;

    QList<SourceInput> inputs() const { return m_inputs; }
    int abbottSmithKeys() const { return int(m_abbottSmith.size()); }
    int strongKeys() const { return int(m_strong.size()); }

private:
    std::optional<Answer> lookUp(const QHash<QString, QSet<QString>> &table, const QString &key, const QString &lemma) const;

    QHash<QString, QSet<QString>> m_abbottSmith;
    QHash<QString, QSet<QString>> m_strong;
    // Padded number → headword as the Strong's dictionary writes it, NFC.
    QHash<QString, QString> m_headwords;
    QList<SourceInput> m_inputs;
};

// The lemma key of a written Greek word: accents, breathings and iota subscripts left
// out, lower case, final sigma as σ.
QString greekLemmaKey(const QString &word);
