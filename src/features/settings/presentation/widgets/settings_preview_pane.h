#pragma once

#include "features/settings/application/settings_preview_plan.h"
#include "models/pericope.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class ChronologyIndex;
class QScrollArea;
class QTextDocument;
class ReaderLeadInPainter;
class ReadingPreferencesStore;
class ScrollMoreHint;

// The live sample of the reader pinned above the reading settings: Mark 9:1-2 drawn as
// the reader would with the current reading preferences and theme, with the chrome some
// switches add (the header's reference, the date rail, the passage heading, the edge
// tabs). It is rebuilt whole by its host on every change and reads nothing but the store
// (and, once per run, the chronology index). Nothing in it reacts to the pointer.
class SettingsPreviewPane;

// Waits once for the shared chronology index: when it is not loaded, starts its load
// (once per run) and, when that completes while the view is still there, runs `rebuild`
// once.
class ChronologyReady
{
public:
    ChronologyReady(QWidget *view, const ChronologyIndex *index, std::function<void()> rebuild);

    const ChronologyIndex &index() const { return *m_index; }
    // The index's passage at the verse when it is loaded, else none.
    std::optional<Pericope> pericopeFor(const QString &bookId, int chapter, int verse) const;

private:
    const ChronologyIndex *m_index;
};

// The header: the book name (16 px, bold, spacing −0.2, one line), 8 px, then the
// reader's reference number for the chapter (and verse with verse-in-header on) in the
// muted colour; padding 16, 10, 16, 4.
class SettingsPreviewHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPadLeft = 16, kPadTop = 10, kPadRight = 16, kPadBottom = 4;

    SettingsPreviewHeader(const QString &bookName, int chapter, int verse, bool showVerse, QWidget *parent = nullptr);

    QString bookName() const { return m_bookName; }
    bool showsVerse() const { return m_showVerse; }
    QWidget *reference() const { return m_reference; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont nameFont() const;

    QString m_bookName;
    bool m_showVerse;
    QWidget *m_reference = nullptr;
};

// The edge tabs against the right edge: the previewed passage's tab (active, 44 px), 5 px,
// an idle tab for Psalm 23, 5 px, the new-tab button. Inert and hidden from screen
// readers.
class SettingsPreviewTabs : public QWidget
{
    Q_OBJECT

public:
    SettingsPreviewTabs(const QString &bookId, const QString &bookName, int chapter, QWidget *parent = nullptr);

    QString activeLabel() const { return m_activeLabel; }
    QString activeTitle() const { return m_activeTitle; }
    QString idleLabel() const { return m_idleLabel; }
    QList<QWidget *> pieces() const { return m_pieces; }
    // The column's natural height; placed scaled down when the sample is shorter.
    double naturalHeight() const;
    double scale() const { return m_scale; }
    // Places the column in `area` (the sample's box): flush right, 6 px from top and
    // bottom, at vertical alignment −0.3, scaled down to fit.
    void placeIn(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double pieceHeight(int index) const;

    QString m_activeLabel;
    QString m_activeTitle;
    QString m_idleLabel;
    QList<QWidget *> m_pieces;
    double m_scale = 1.0;
};

// The date rail row: an empty 51 px band until the chronology index has loaded with eras;
// then the inert rail for the passage.
class SettingsPreviewRail : public QWidget
{
    Q_OBJECT

public:
    SettingsPreviewRail(const QString &bookId, int chapter, int verse, const ChronologyIndex *index = nullptr, QWidget *parent = nullptr);

    bool isEmptyBand() const { return m_rail == nullptr; }

private:
    void rebuild();

    QString m_bookId;
    int m_chapter;
    int m_verse;
    ChronologyReady m_ready;
    QWidget *m_rail = nullptr;
};

// The passage heading of the sample's passage; nothing until the chronology index has
// loaded and while it has no passage there.
class SettingsPreviewHeading : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    SettingsPreviewHeading(const QString &bookId, int chapter, int verse, QFont readingFont, double textSize,
        const ChronologyIndex *index = nullptr, QWidget *parent = nullptr);

    bool showsHeading() const { return m_painter != nullptr; }
    // Draws the heading in `readingFont` at `textSize` from now on.
    void setReadingFont(QFont readingFont, double textSize);
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    QString m_bookId;
    int m_chapter;
    int m_verse;
    QFont m_font;
    double m_size;
    ChronologyReady m_ready;
    std::shared_ptr<const ReaderLeadInPainter> m_painter;
};

// The sample's text: the drop-cap opening, the verse rows or the flowing paragraph of a
// plan, laid out for its width.
class SettingsPreviewBody : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsPreviewBody(SettingsPreviewPlan plan, QWidget *parent = nullptr);
    ~SettingsPreviewBody() override;

    // Lays the text out again for `plan`, in place.
    void setPlan(SettingsPreviewPlan plan);

    const SettingsPreviewPlan &plan() const { return m_plan; }
    // What is drawn, laid out at `width` (for tests): each block's plain text in order.
    QStringList blockTexts() const;
    // The colour of the text at `position` of block `block`.
    QColor colourAt(int block, int position) const;
    // Whether block `block` holds a picture-mark glyph.
    int glyphCount(int block) const;
    int blockCount() const;
    QRectF numeralRect() const { return m_numeral; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Block;
    double layoutFor(double width) const;
    double heightFor(double width) const;

    SettingsPreviewPlan m_plan;
    mutable std::vector<std::unique_ptr<Block>> m_blocks;
    mutable QRectF m_numeral;
    mutable double m_laidWidth = -1;
    mutable double m_height = 0;
    mutable QHash<double, double> m_heights;
};

class SettingsPreviewPane : public QWidget
{
    Q_OBJECT

public:
    // `index`: the chronology index (the app's when null).
    explicit SettingsPreviewPane(ReadingPreferencesStore &store, const ChronologyIndex *index = nullptr, QWidget *parent = nullptr);

    const SettingsPreviewPlan &plan() const { return m_plan; }
    // Takes up the store's new font size, family or weight by laying the sample's text out
    // again, and true; false, with nothing changed, after any other change (a switch, the
    // theme), for which the host builds a new pane.
    bool followFont(const ReadingPreferencesStore &store);
    // Everything of the store the pane shows but the reading font and its size.
    static QString lookBesidesFont(const ReadingPreferencesStore &store);
    SettingsPreviewHeader *header() const { return m_header; }
    SettingsPreviewRail *rail() const { return m_rail; }
    SettingsPreviewHeading *heading() const { return m_heading; }
    SettingsPreviewTabs *tabs() const { return m_tabs; }
    SettingsPreviewBody *body() const { return m_body; }
    QScrollArea *scroll() const { return m_scroll; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SettingsPreviewPlan m_plan;
    QString m_look;
    SettingsPreviewHeader *m_header = nullptr;
    SettingsPreviewRail *m_rail = nullptr;
    SettingsPreviewHeading *m_heading = nullptr;
    SettingsPreviewBody *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    ScrollMoreHint *m_hint = nullptr;
    QWidget *m_sampleArea = nullptr;
    SettingsPreviewTabs *m_tabs = nullptr;
};
