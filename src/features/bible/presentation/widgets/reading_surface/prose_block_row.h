#pragma once

#include "shared/verse_text/verse_mark_decorations.h"

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "features/bible/application/reading_surface/verse_line_plan.h"
#include "features/bible/domain/reading_surface/prose_plan.h"
#include "features/bible/presentation/widgets/marks/verse_bookmark_flags.h"
#include "features/bible/presentation/widgets/reading_surface/reader_column_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_landing_wash.h"
#include "features/bible/presentation/widgets/word_study/word_press_gesture.h"
#include "shared/verse_text/drop_cap_layout.h"
#include "shared/widgets/hanging_indent_flow.h"
#include "shared/widgets/reader_lead_in_painter.h"
#include "shared/widgets/reader_plate_block.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class TickerProvider;
class VerseWordStyler;
class WordPressLooks;

// How the prose rows of one chapter look; shared by all of them.
struct ProseRowStyle
{
    // The verse text (reading font, size and line height, the text colour).
    FlowStyle text;
    // Italics in the muted colour, for a verse the translation omits.
    FlowStyle omitted;
    // Inline verse numbers: 0.7 × the text size, weight 700, the primary colour.
    FlowStyle number;
    // The paragraph pilcrow: the verse text at weight 700 in the primary colour.
    FlowStyle pilcrow;
    // Superscriptions and section titles.
    QFont titleFont;
    QColor titleColour;
    // The drop cap's numeral: the reading font at weight 600, fitted to two lines.
    QFont numeralFont;
    QColor numeralColour;
    QColor numeralOnHighlight;
    double textSize = 17.0;
    double lineHeight = 1.55;
    bool verseNumbers = true;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // Drives the numeral's fill as narration reaches or leaves the opening verse.
    TickerProvider *ticker = nullptr;

    // Two reading lines: text size × line height × 2.
    double numeralHeight() const { return textSize * lineHeight * 2.0; }
};

// One verse of a block.
class AnimationController;

struct ProseRowVerse
{
    int number = 0;
    // Cleaned of markup; empty for a verse the translation omits.
    QString text;
    std::optional<QString> note = {};
    // The verse's anchor, and the route's target key when this is the target verse.
    AnchorKey anchor = {};
    std::optional<AnchorKey> targetKey = {};
    // The verse's poetry line starts (token index → level); none when incomplete.
    std::optional<QMap<int, int>> lineStarts = {};
    // The user's marks by token index of the text.
    QMap<int, VerseMarkDecoration> marks = {};
    // The glow behind the verse the user has just landed on.
    std::optional<VerseLandingFlash> landingFlash = {};
    // Held while the row is built (the reader knows which verses are on screen by it).
    std::shared_ptr<const void> builtToken = {};
    // The verse's words as this build plans them; none leaves the text untouchable.
    std::shared_ptr<const InteractiveVersePlan> words = {};
    // Washes the verse's lines while a link's landing flash is for it.
    VerseLandingWash landing = {};
    // The verse has artwork: a marker after its words, filled while the artwork is open.
    std::optional<bool> plateMarker = {};
};

// What one block row shows.
struct ProseRowContent
{
    int chapter = 0;
    QList<ProseRowVerse> verses;
    // The title of the block's first verse when it opens the chapter (a psalm's title).
    std::optional<QString> heading;
    std::optional<ProseLeadIn> lead;
    bool first = false;
    bool last = false;
    // The chapter numeral opens the block, two lines high, its first verse beside it.
    bool dropCap = false;
    // Fills the numeral's box while narration reads the opening verse.
    std::optional<QColor> audioColour;
    // How poetry lines flow in this chapter.
    FlowLinesContext lines;
    // Lines broken for want of room fill the column (the reader's justified text).
    bool justify = false;
    // The selected mark's motion, while a mark is selected.
    const AnimationController *markAnimation = nullptr;
    // The pressed word of now, which the words show without the row being built again.
    QPointer<WordPressLooks> pressLooks;
    // Bookmarked verses carry a ribbon behind their number, or a flag beside the drop cap.
    VerseBookmarkLookup bookmark;
    // The artwork lead-in's unfolding, kept by the reader across rebuilds, and the key it
    // carries while open (so the reader can scroll it into view).
    std::shared_ptr<ReaderPlateMotion> plateMotion;
    std::optional<AnchorKey> leadKey;
};

class WordFlowHandle;

struct ProseRowCallbacks
{
    std::function<void(int verse)> verseTap;
    std::function<void()> numeralTap;
    // A tap on a verse's inline number or pilcrow.
    std::function<void(int verse)> numberTap;
    // A gesture on one of a verse's words.
    std::function<void(const WordTokenGesture &gesture, WordGestureKind kind)> wordGesture;
    // The row's flow with the item of each keyed token of a verse (-1 for the others).
    std::function<void(const QString &verseId, WordFlowHandle *flow, const QList<int> &items)> registerWords;
    // A verse's artwork marker, the era card's "Open this era" and the artwork's "Hide artwork".
    std::function<void(int verse)> plateTap;
    std::function<void()> openEra;
    std::function<void()> hideArtwork;
    // The window's widget the artwork's pictures and passage chips open their pages from.
    std::function<QWidget *()> artworkContext;
};

// A paragraph of verses in the prose layout: its heading and lead-in, then the verses as
// one flow with inline verse numbers (or, opening the chapter, the drop cap's numeral
// beside the first lines). Each verse's start carries its anchor key.
class ProseBlockRow : public ReaderColumnRow
{
public:
    static constexpr double kVerseGap = 6.0;
    static constexpr double kNumberGap = 3.0;
    static constexpr double kNumeralGap = 12.0;
    static constexpr double kNumeralPad = 4.0;
    static constexpr double kFirstTop = 4.0;
    static constexpr double kLastBottom = 8.0;
    static constexpr double kBlockGap = 10.0;

    ProseBlockRow(const Frame &frame, std::shared_ptr<const ProseRowStyle> style, ProseRowContent content, ProseRowCallbacks callbacks);
    ~ProseBlockRow() override;

    const ProseRowContent &content() const { return m_content; }
    static constexpr int kNumeralFillMs = 220;

    // Fills the numeral's box (none: plain) as narration reaches or leaves the opening
    // verse, easing out over 220 ms.
    void setAudioColour(std::optional<QColor> colour);
    // The numeral box's fill and the numeral's colour now.
    QColor numeralFill() const;
    QColor numeralTextColour() const;
    const HangingIndentFlow &flow() const { return m_flow; }
    // Where the flow starts below the heading and lead-in, in content coordinates.
    double flowTop() const { return m_flowTop; }
    // The line plan handed to the flow (none for a plain paragraph).
    const std::optional<VerseLineStarts> &lines() const { return m_lines; }
    // Where the numeral sits in content coordinates (empty without a drop cap).
    QRectF numeralRect() const { return m_numeral; }
    // The verse whose inline number or pilcrow lies under `point` (content coordinates),
    // with the number's padding of 2 before and the gap after it.
    std::optional<int> verseNumberAt(QPointF point) const;
    // The verse whose run lies under `point` (content coordinates): its tokens, number or
    // wording, the spaces between them over their line's height, and the gap after it.
    std::optional<int> verseAt(QPointF point) const;
    // The lead-in's box and its button (the era card's or the artwork's), in content
    // coordinates; empty when the row has none.
    QRectF leadRect() const { return m_leadRect; }
    QRectF leadButtonRect() const;
    // The artwork marker after a verse's words, in content coordinates (empty: none).
    QRectF plateMarkerRect(int verse) const;
    // The tooltip of the artwork marker under `point` (row coordinates), or empty.
    QString plateMarkerToolTip(QPointF point) const;

protected:
    double layoutContent(double width) override;
    void paintContent(QPainter &painter, double width) override;
    QList<RowAnchor> contentAnchors() const override;
    std::optional<double> contentLineTopAt(double y) const override;
    bool contentActionAt(QPointF point) const override;
    void contentTap(QPointF point) override;
    void contentPressed(bool pressed) override;
    bool contentLongPressAt(QPointF point) const override;
    void contentLongPress(QPointF point) override;
    QString contentPressIdentity() const override;
    std::optional<QPointF> contentPressPointFor(const QString &identity) const override;

private:
    const InteractiveVerseToken *wordAt(QPointF point) const;
    std::optional<int> plateMarkerAt(QPointF point) const;
    double leadHeight(double width) const;
    void paintLead(QPainter &painter, double top, double width) const;
    void registerWords();
    void buildFlow();
    void paintLandingWash(QPainter &painter) const;
    double headingHeight(double width) const;
    void paintBookmarks(QPainter &painter, bool over) const;

    std::shared_ptr<const ProseRowStyle> m_style;
    ProseRowContent m_content;
    ProseRowCallbacks m_callbacks;
    HangingIndentFlow m_flow;
    QMetaObject::Connection m_markTicks;
    QMetaObject::Connection m_flashTicks;
    QMetaObject::Connection m_plateTicks;
    QMetaObject::Connection m_pressTicks;
    std::unique_ptr<VerseWordStyler> m_wordStyler;
    std::shared_ptr<const ReaderLeadInPainter> m_pericopeHeading;
    // The era's card, painted here; null when the app installed none.
    std::shared_ptr<const ReaderLeadInPainter> m_eraCard;
    std::shared_ptr<const ReaderPlateBlock> m_plateBlock;
    QMetaObject::Connection m_plateArrivals;
    QRectF m_leadRect;
    // The artwork markers' flow items, by verse.
    QMap<int, int> m_markerItems;
    // The verse number of every flow item.
    QList<int> m_itemVerse;
    // The inline verse numbers' flow items, by verse.
    QMap<int, int> m_numberItems;
    // The verse of each number and pilcrow item: their taps are the number's.
    QMap<int, int> m_numberLeadItems;
    std::optional<VerseLineStarts> m_lines;
    QFont m_numeralFont;
    // The numeral's fill eases from the colour it had when narration moved.
    std::unique_ptr<AnimationController> m_numeralFade;
    QColor m_numeralFillFrom;
    QColor m_numeralTextFrom;
    DropCapGeometry m_dropCap;
    QRectF m_numeral;
    double m_flowTop = 0.0;
    // The words: each verse's flow item per token, the handle the reader finds them by,
    // and the word under a press in progress.
    QList<QList<int>> m_verseTokenItems;
    std::unique_ptr<WordFlowHandle> m_wordHandle;
    WordPressGesture m_wordPress{[this](QPointF point) { return wordAt(point); }};
};
