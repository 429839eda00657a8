/*
 * Packs the texts, sorted and without duplicates, into one byte buffer with a list of end offsets.
 * The constructor does all the sorting; contains() then converts its argument to UTF-8 and halves
 * the range of indexes, reading candidates through at().
 */
#include "utils/sorted_text_set.h"

#include <algorithm>

SortedTextSet::SortedTextSet(QStringList texts)
{
    std::vector<QByteArray> utf8;
    utf8.reserve(size_t(texts.size()));
    for (const QString &text : texts) {
        utf8.push_back(text.toUtf8());
    }
    texts.clear();
    // Byte order of UTF-8 is code point order, which contains() searches by.
    std::sort(utf8.begin(), utf8.end());
    // std::unique drops only neighbouring duplicates, so it has to follow the sort.
    utf8.erase(std::unique(utf8.begin(), utf8.end()), utf8.end());
    qsizetype total = 0;
    for (const QByteArray &text : utf8) {
        total += text.size();
    }
    m_text.reserve(total);
    m_ends.reserve(utf8.size());
    for (const QByteArray &text : utf8) {
        m_text += text;
        // Texts "ab" and "c" give the ends 2 and 3. Offsets are 32 bits wide, which limits the
        // joined text to 4 GiB.
        m_ends.push_back(quint32(m_text.size()));
    }
}

// Needs an index below size(); the view points into m_text and copies nothing.
QByteArrayView SortedTextSet::at(size_t index) const
{
    const quint32 begin = index == 0 ? 0 : m_ends[index - 1];
    return QByteArrayView(m_text.constData() + begin, qsizetype(m_ends[index] - begin));
}

bool SortedTextSet::contains(const QString &text) const
{
    const QByteArray wanted = text.toUtf8();
    size_t low = 0;
    size_t high = m_ends.size();
    // A match can only lie in [low, high); an empty set skips the loop.
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const int order = at(middle).compare(QByteArrayView(wanted));
        if (order == 0) {
            return true;
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return false;
}
