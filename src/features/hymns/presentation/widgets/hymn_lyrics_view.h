#pragma once

#include "features/hymns/application/hymn_lyric_stanzas.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class ScrollBarRun;
class TickerProvider;

// A hymn's words, stanza by stanza, while it plays: the sung stanza is lit and scrolled to
// (15 % of the view above it, over 320 ms), the others step back; refrains stay lit.
// Without an active verse every stanza is lit. The first showing does not scroll.
class HymnLyricsView : public QWidget
{
    Q_OBJECT

public:
    explicit HymnLyricsView(const QString &lyrics, std::optional<int> activeVerse = std::nullopt, TickerProvider *ticker = nullptr,
        QWidget *parent = nullptr);
    ~HymnLyricsView() override;

    void setLyrics(const QString &lyrics);
    void setActiveVerse(std::optional<int> verse);

    const QString &lyrics() const { return m_lyrics; }
    std::optional<int> activeVerse() const { return m_activeVerse; }
    int stanzaCount() const { return int(m_blocks.size()); }
    QScrollArea *scrollArea() const { return m_scroll; }
    bool isScrolling() const;
    // The block of stanza `number`, laid out in the scrolled content; none for a refrain
    // or a number the words do not have.
    QWidget *blockFor(int number) const;

private:
    struct Block
    {
        HymnStanza stanza;
        QWidget *widget = nullptr;
        QLabel *number = nullptr;
        QLabel *lines = nullptr;
    };

    void rebuild();
    void restyle();
    void scrollToActive();

    QString m_lyrics;
    std::optional<int> m_activeVerse;
    QScrollArea *m_scroll;
    QWidget *m_column = nullptr;
    QList<Block> m_blocks;
    ScrollBarRun *m_run;
};
