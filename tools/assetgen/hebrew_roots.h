#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

// The roots of the Hebrew words by Strong's number, from the Open Scriptures lexical
// index (bibledit-data's sources/hebrewlexicon/LexicalIndex.xml). An entry that is a root
// names it ("<etym root="חלם" type="main">"); a word derived from one names the entry it
// comes from ("<etym type="sub">dxd</etym>"), whose root it shares; a word on its own
// ("single") has none. A number that covers several entries has the roots of them all.
class HebrewRoots
{
public:
    HebrewRoots() = default;
    // Throws std::runtime_error on XML that cannot be read.
    static HebrewRoots fromLexicalIndex(const QByteArray &xml);

    // The roots of a padded number ("H2492"); empty when the index gives it none.
    QSet<QString> of(const QString &strong) const { return m_roots.value(strong); }
    // Whether the two numbers share a root.
    bool shareRoot(const QString &a, const QString &b) const;
    int size() const { return int(m_roots.size()); }

private:
    QHash<QString, QSet<QString>> m_roots;
};
