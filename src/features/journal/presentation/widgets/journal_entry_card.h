#pragma once

#include "features/journal/domain/journal_entry.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/sermon_thumbnail_fetch.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class TapTracker;

// What the journal's cards draw with; each left out is the app's.
struct JournalCardDeps
{
    // A video's still from its address.
    SermonThumbnailFetch fetch = {};
    // The folder whose "journal_drawings" a drawing may be read from; default: the
    // documents folder.
    QString documents = {};
};

// A card's picture in a 16:9 box, cropped to fill: a web address loaded through the fetch,
// a drawing read from its file only inside this device's drawings folder. The placeholder
// (the background colour with a video-screen icon) while it loads and when it cannot be had.
class JournalCardThumbnail : public QObject
{
    Q_OBJECT

public:
    JournalCardThumbnail(QString location, const JournalCardDeps &deps, QObject *parent = nullptr);

    QString location() const { return m_location; }
    bool showsPicture() const { return !m_image.isNull(); }
    void paint(QPainter &painter, const QRectF &box) const;

Q_SIGNALS:
    void loaded();

private:
    friend class JournalThumbnailLoad;
    QString m_location;
    QImage m_image;
};

// One entry as a painted card: the picture, the date with the pin and the lock, spinner
// or kind icon, then the title with the status line or the preview and the chips; a locked
// entry shows only its date, pin, kind chip and "Locked". Texts are plain text, laid out
// once per width. A tap opens, a long press (or the context menu) asks for the actions.
class JournalEntryCard : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    JournalEntryCard(JournalEntry entry, std::function<void()> onTap, std::function<void()> onLongPress, const JournalCardDeps &deps = {},
        QWidget *parent = nullptr);
    ~JournalEntryCard() override;

    const JournalEntry &entry() const { return m_entry; }
    // What the card shows, for tests and the reader of a screen.
    QString dateText() const { return m_date; }
    std::optional<QString> statusLine() const { return m_status; }
    QString previewText() const { return m_preview; }
    QStringList chipTexts() const;
    bool showsSpinner() const;
    bool showsTitle() const { return !m_entry.locked; }
    JournalCardThumbnail *thumbnail() const { return m_thumbnail; }

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Layout;
    const Layout &layoutFor(int width) const;
    // The status line, or else the preview.
    const QString &bodyText() const;
    int bodyLines() const;

    JournalEntry m_entry;
    std::function<void()> m_onTap;
    std::function<void()> m_onLongPress;
    QString m_date;
    std::optional<QString> m_status;
    QString m_preview;
    JournalCardThumbnail *m_thumbnail = nullptr;
    TapTracker *m_taps;
    mutable QHash<int, std::shared_ptr<Layout>> m_layouts;
    int m_spinTimer = 0;
    int m_spinAngle = 0;
};

// The masonry grid: ceil(width / 372) columns between 2 and 8, entry i in column i mod n,
// gaps of 12, columns aligned at the top, then the trailing view across the width. Every
// card is made at once.
class JournalEntriesGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGap = 12;

    JournalEntriesGrid(QList<JournalEntry> entries, std::function<void(const JournalEntry &)> onOpen,
        std::function<void(const JournalEntry &)> onActions, QWidget *trailing = nullptr, const JournalCardDeps &deps = {},
        QWidget *parent = nullptr);

    // A height the grid of `count` cards is sure to reach at `width`, known without
    // measuring a card (each is at least its margins and a chip row high).
    static int leastHeight(int count, int width);

    QList<JournalEntryCard *> cards() const { return m_cards; }
    int columnCount() const { return m_columns; }
    // The cards of one column, top to bottom.
    QList<JournalEntryCard *> _column(int column) const;
    QWidget *trailing() const { return m_trailing; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int place(int width, bool apply);

    QList<JournalEntryCard *> m_cards;
    QWidget *m_trailing;
    int m_columns = 2;
    int m_placedHeight = 0;
};
