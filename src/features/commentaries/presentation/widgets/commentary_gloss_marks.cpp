/*
 * Hands out numbered anchor names for glossary terms and turns a clicked name back into its term;
 * the number is the term's place in the list.
 */
#include "features/commentaries/presentation/widgets/commentary_gloss_marks.h"

void CommentaryGlossMarks::reset()
{
    m_anchors.clear();
    m_marked.clear();
}

void CommentaryGlossMarks::dispose()
{
    m_anchors.clear();
}

QList<CommentaryProseRun> CommentaryGlossMarks::spansFor(const QString &text)
{
    return commentaryGlossRuns(text, m_marked);
}

QString CommentaryGlossMarks::anchorFor(const QString &term)
{
    m_anchors.append(term);
    return kAnchorPrefix + QString::number(m_anchors.size() - 1);
}

// With three anchors, "gloss:2" gives the third term; "gloss:3", "gloss:" and "gloss:x" give none.
std::optional<QString> CommentaryGlossMarks::termForAnchor(const QString &anchor) const
{
    if (!anchor.startsWith(kAnchorPrefix)) {
        return std::nullopt;
    }
    bool ok = false;
    const qsizetype index = QStringView(anchor).mid(kAnchorPrefix.size()).toLongLong(&ok);
    if (!ok || index < 0 || index >= m_anchors.size()) {
        return std::nullopt;
    }
    return m_anchors.at(index);
}
