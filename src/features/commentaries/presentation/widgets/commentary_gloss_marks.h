#pragma once

#include "features/commentaries/domain/commentary_prose_plan.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The glossary marks of one card: which terms are underlined since the last reset, and the
// anchors this build gave them. Owned by one view state, which resets it at the start of
// every build before any run is made, so a term is underlined once per card and a click
// on an anchor of an older build resolves to nothing.
class CommentaryGlossMarks
{
public:
    // The anchor names of gloss runs begin with this; the rest is the hit's index.
    static constexpr QLatin1String kAnchorPrefix{"gloss:"};

    // Forgets the marked terms and the anchors of the previous build.
    void reset();
    // Forgets the anchors; the owner is going.
    void dispose();

    // The runs of one prose piece (commentaryGlossRuns over `marked`).
    QList<CommentaryProseRun> spansFor(const QString &text);
    // The anchor name of a gloss run of this build.
    QString anchorFor(const QString &term);
    // The term behind an anchor of this build; none for any other text.
    std::optional<QString> termForAnchor(const QString &anchor) const;

    QSet<QString> &marked() { return m_marked; }
    const QSet<QString> &marked() const { return m_marked; }
    qsizetype anchorCount() const { return m_anchors.size(); }

private:
    QSet<QString> m_marked;
    QStringList m_anchors; // terms by anchor index
};
