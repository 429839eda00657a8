#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A large set of short texts that is only asked whether it holds one (a dictionary's
// headwords): all of them in one UTF-8 buffer, sorted, found by binary search. A hashed
// set of strings takes about seven times the memory of the text itself.
class SortedTextSet
{
public:
    SortedTextSet() = default;
    // Duplicates are kept once.
    explicit SortedTextSet(QStringList texts);

    bool isEmpty() const { return m_ends.empty(); }
    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool contains(const QString &text) const;

private:
    QByteArrayView at(size_t index) const;

    QByteArray m_text;
    // Text i is m_text[m_ends[i - 1], m_ends[i]).
    std::vector<quint32> m_ends;
};
