#pragma once

#include "shared/widgets/reader_row.h"

#include <QHash>
#include <QString>

#include <memory>

class BibleScreenPlatesHost;
class ReaderPlateMotion;
class VersePlateSets;

// Artwork tied to a verse, opened inline below it in the prose: which verses' artwork is
// open or closing, the index the markers need, and scrolling an opened artwork into view.
class BibleScreenPlates
{
public:
    explicit BibleScreenPlates(BibleScreenPlatesHost &reader);
    ~BibleScreenPlates();

    static QString keyOf(const QString &bookId, int chapter, int verse);
    // The reading preference that shows the artwork markers.
    bool marksOn() const;
    // Loads the artwork index once (the reader builds again when it lands), and answers
    // the markers' tooltips over the list.
    void ensureIndex();
    bool isExpanded(const QString &bookId, int chapter, int verse) const;
    bool isMounted(const QString &bookId, int chapter, int verse) const;
    void toggleVerse(const QString &key);
    void collapseAll();
    void onClosed();
    // Carried by the open artwork's block, so that it can be scrolled into view.
    const AnchorKey &openKey() const { return m_openKey; }
    const VersePlateSets &sets() const { return *m_sets; }
    // The unfolding of a mounted verse's artwork, kept across rebuilds of its row.
    std::shared_ptr<ReaderPlateMotion> motionFor(const QString &key, bool expanded);

private:
    void revealExpanded();

    BibleScreenPlatesHost &m_reader;
    std::unique_ptr<VersePlateSets> m_sets;
    AnchorKey m_openKey;
    QHash<QString, std::shared_ptr<ReaderPlateMotion>> m_motions;
};
