#pragma once

#include "features/journal/application/journal_note_reader.h"
#include "features/journal/application/journal_read_view_rules.h"
#include "features/journal/domain/journal_entry.h"
#include "shared/widgets/reader_row.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HymnAudioPlaybackStore;
class JournalAudioPlayBar;
class JournalStore;
class JournalYoutubeLinkBar;
class QLabel;
class QTextLayout;
class QVBoxLayout;
class ReaderScrollView;
class ReadingPreferencesStore;
class SettingsSwitch;
class TranslationStore;

// The reader's fonts as the read view's rows use them.
struct JournalReadFonts
{
    QFont body;
    QFont heading;
    QFont title;
    QFont caption;
};

// An embedded block as a card: an image from this device's note images (a fallback box
// otherwise), or a card with an accent rule, the label and the snapshot. A Bible card
// opens the passage's preview, a saved analysis its word map; any other card does nothing.
class JournalReadEmbedCard final : public ReaderRow
{
public:
    JournalReadEmbedCard(
        NoteBlock block, std::shared_ptr<const JournalReadFonts> fonts, double gapAfter, std::function<void()> onTap, AnchorKey key = {});

    // Whether the picture itself shows (false: the fallback box or a plain card).
    bool showsImage() const { return !m_image.isNull(); }
    QString _imageFallbackText() const;

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAnchor> anchors() const override;
    bool hasActionAt(QPointF point) const override;
    void tap(QPointF point) override;
    QList<RowAccessibleNode> accessibleNodes() const override;

private:
    NoteBlock m_block;
    std::shared_ptr<const JournalReadFonts> m_fonts;
    double m_gapAfter = 12;
    std::function<void()> m_onTap;
    AnchorKey m_key;
    QImage m_image;
    double m_width = 0;
    double m_cardHeight = 0;
    QRectF m_imageRect;
};

// The calm read view of a note: headings, paragraphs and bullets in the reader's font,
// embeds as cards, one reader scroll with every row kept built; "Nothing here yet — switch
// to Edit to write." for content that decodes to nothing.
class JournalSummaryReadView final : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        ReadingPreferencesStore *reading = nullptr;
        TranslationStore *translations = nullptr;
    };

    JournalSummaryReadView(std::optional<QString> content, Deps deps, QWidget *parent = nullptr);
    ~JournalSummaryReadView() override;

    // New content drops the anchor keys; the same content keeps them.
    void setContent(std::optional<QString> content);

    const QList<NoteReaderItem> &items() const { return m_items; }
    const QList<JournalReadAnchor> &anchors() const { return m_anchors; }
    // Whether the contents button would show (more than one anchor).
    bool showsContentsButton() const { return m_anchors.size() > 1; }
    AnchorKey _keyFor(int index);
    ReaderScrollView *scrollView() const { return m_scroll; }
    QLabel *emptyLabel() const { return m_empty; }
    ReaderRow *rowAt(int index) const;
    const JournalReadFonts &fonts() const { return *m_fonts; }
    QWidget *pageAids() const { return m_aids; }

    // The card's tap: a Bible passage's preview in the reader's translation, or an
    // analysis's map.
    void _preview(const NoteBlock &block);
    void _openAnalysis(const NoteBlock &block);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Rows;

    void restyle();
    void rebuild();

    std::optional<QString> m_content;
    Deps m_deps;
    QList<NoteReaderItem> m_items;
    QList<JournalReadAnchor> m_anchors;
    QHash<int, AnchorKey> m_keys;
    std::shared_ptr<JournalReadFonts> m_fonts;
    std::unique_ptr<Rows> m_rows;
    ReaderScrollView *m_scroll = nullptr;
    QLabel *m_empty = nullptr;
    // The quick scroller, contents and back-to-top buttons over the list.
    QPointer<QWidget> m_aids;
};

// The Summary tab: the video link bar or the play bar above the note's header row and its
// read view, or the inline note editor; the Edit switch moves between the two.
class JournalSummaryPanel final : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        HymnAudioPlaybackStore *audio = nullptr;
        ReadingPreferencesStore *reading = nullptr;
        TranslationStore *translations = nullptr;
    };

    JournalSummaryPanel(JournalStore &store, JournalEntry entry, bool hasAudio, Deps deps, QWidget *parent = nullptr);
    ~JournalSummaryPanel() override;

    // The entry as the page last passed it (after a save the read view shows the new text).
    void setEntry(JournalEntry entry);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    std::optional<QString> _youtubeUrl() const;

    JournalSummaryReadView *readView() const { return m_readView; }
    JournalAudioPlayBar *playBar() const { return m_playBar; }
    JournalYoutubeLinkBar *linkBar() const { return m_linkBar; }
    SettingsSwitch *editSwitch() const { return m_switch; }
    // The inline editor while editing, else null.
    QWidget *editor() const { return m_editor; }

private:
    void build();
    QWidget *_readHeader();

    JournalStore &m_store;
    JournalEntry m_entry;
    bool m_hasAudio = false;
    Deps m_deps;
    bool m_editing = false;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    JournalSummaryReadView *m_readView = nullptr;
    JournalAudioPlayBar *m_playBar = nullptr;
    JournalYoutubeLinkBar *m_linkBar = nullptr;
    SettingsSwitch *m_switch = nullptr;
    QWidget *m_editor = nullptr;
};
