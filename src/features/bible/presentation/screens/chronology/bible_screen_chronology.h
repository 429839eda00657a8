#pragma once

#include <QMap>
#include <QString>

class BibleScreenChronologyHost;
class ReaderChronologyRail;
struct BibleEra;
struct Pericope;

// The chronology rail under the reader's header and the dated headings: when the rail
// shows, for which dated passage, and where a scrub or a pick from "Meanwhile" takes the
// reader.
class BibleScreenChronology
{
public:
    explicit BibleScreenChronology(BibleScreenChronologyHost &reader);

    // Null until the rail first shows.
    ReaderChronologyRail *rail() const { return m_rail; }
    double railHeight(const QString &bookId) const;
    // Loads the chronology and the harmony once; the reader builds again when they land.
    void ensureIndex();
    QMap<int, Pericope> pericopeHeadingsFor(const QString &bookId, int chapter) const;
    void buildRail(const QString &requestedBookId, const QString &displayBookId, int displayChapter, const QString &translationId);
    void seek(const QString &translationId, double fraction);
    void openTarget(const Pericope &pericope, const QString &translationId);
    void openEra(const BibleEra &era);

private:
    void openMeanwhile(const Pericope &pericope, const QString &translationId);

    BibleScreenChronologyHost &m_reader;
    ReaderChronologyRail *m_rail = nullptr;
};
