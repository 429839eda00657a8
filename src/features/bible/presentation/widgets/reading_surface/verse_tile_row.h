#pragma once

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "features/bible/presentation/widgets/marks/verse_bookmark_flags.h"
#include "features/bible/presentation/widgets/reading_surface/parallel_verse_row.h"
#include "features/bible/presentation/widgets/reading_surface/reader_column_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_landing_wash.h"
#include "features/bible/presentation/widgets/word_study/word_press_gesture.h"
#include "shared/verse_text/drop_cap_layout.h"
#include "shared/verse_text/verse_mark_decorations.h"
#include "shared/widgets/hanging_indent_flow.h"

#include <QColor>
#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class TickerProvider;
class VerseWordStyler;
class WordPressLooks;

// How the tiles of one chapter look; shared by all of them.
struct VerseTileStyle
{
    // The verse text: reading font and size, line height 1.62, the text colour.
    FlowStyle text;
    // The same in italics and the muted colour, for a verse the translation omits.
    FlowStyle omitted;
    // Verse numbers: 11 px, weight 700.
    QFont numberFont;
    // The paragraph pilcrow before a verse's first word: the text at weight 700 in the
    // primary colour.
    FlowStyle pilcrow;
    bool verseNumbers = true;
    double gutter = 28.0;
    // Superscriptions: capitals at 0.82 of the text size, weight 600.
    QFont titleFont;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    TickerProvider *ticker = nullptr;
    // The chapter numeral opening verse 1 when the drop cap is on: the verse font at weight
    // 600, fitted to two lines of the text size at the text's line height.
    QFont numeralFont;
    QColor numeralColour;
    QColor numeralOnHighlight;
    double textSize = 17.0;
    double lineHeight = 1.62;
};

// The fill of a tile: pressed, read aloud by narration, or neither.
enum class VerseTileLook { plain, pressed, audioActive };

// What one tile shows.
struct VerseTileContent
{
    int verse = 0;
    // Cleaned of markup; empty for a verse the translation leaves out.
    QString text;
    std::optional<QString> title;
    std::optional<QString> note;
    // The user's marks by token index of the text.
    QMap<int, VerseMarkDecoration> marks = {};
    // The selected mark's motion, while a mark is selected.
    const AnimationController *markAnimation = nullptr;
    // The glow behind the verse the user has just landed on.
    std::optional<VerseLandingFlash> landingFlash = {};
    // Held while the tile is built (the reader knows which verses are on screen by it).
    std::shared_ptr<const void> builtToken = {};
    // The verse's words as this build plans them; none leaves the text untouchable.
    std::shared_ptr<const InteractiveVersePlan> words = {};
    // The pressed word of now, which the words show without the tile being built again.
    QPointer<WordPressLooks> pressLooks = {};
    // Poetry lines of the words (token index → level), their indent and level indent.
    // (Not "= {}": GCC 12 then took the map moved out of a content for uninitialised.)
    VerseLineStarts lines = VerseLineStarts();
    // The chapter numeral opens the verse, two lines high, in place of its number; the
    // numeral's box is filled while narration reads the verse.
    std::optional<int> dropCapChapter = {};
    std::optional<QColor> dropCapAudioColour = {};
    // Bookmarked verses carry a ribbon behind their number.
    VerseBookmarkLookup bookmark = {};
    // The second translation's line beneath the tile, when one is read beside this one.
    std::shared_ptr<ParallelVerseBlock> parallel = {};
    // A line about the chapter above everything of the tile (the chapter's first verse):
    // the second text has no such book.
    std::optional<QString> leadNotice = {};
    // Washes the tile while a link's landing flash is for this verse.
    VerseLandingWash landing = {};
};

class WordFlowHandle;

struct VerseTileCallbacks
{
    std::function<void(int verse)> tapDown;
    // The press ended (a tap or a cancel).
    std::function<void(int verse)> pressEnded;
    std::function<void(int verse)> tapUp;
    // A gesture on one of the verse's words.
    std::function<void(const WordTokenGesture &gesture, WordGestureKind kind)> wordGesture;
    // The tile's flow with the item of each keyed token (-1 for the others), once built.
    std::function<void(WordFlowHandle *flow, const QList<int> &items)> registerWords;
};

// One verse in the tile layout: the superscription, when the verse has one, above a
// rounded tile holding the verse number in a gutter of the chapter's width and the verse
// text beside it. The tile's fill follows its look over 120 ms. The row carries `key` at
// its top.
class VerseTileRow : public ReaderColumnRow
{
public:
    static constexpr double kGutterGap = 10.0;
    static constexpr double kNumberBoxHeight = 28.0;
    static constexpr double kTileRadius = 12.0;
    static constexpr double kTileGap = 4.0;
    static constexpr double kPadX = 8.0;
    static constexpr double kPadY = 6.0;
    static constexpr int kFillMs = 120;

    VerseTileRow(const Frame &frame, std::shared_ptr<const VerseTileStyle> style, VerseTileContent content, AnchorKey key,
        VerseTileCallbacks callbacks, VerseTileLook look = VerseTileLook::plain);
    ~VerseTileRow() override;

    int verse() const { return m_content.verse; }
    const VerseTileContent &content() const { return m_content; }
    const AnchorKey &key() const { return m_key; }
    VerseTileLook look() const { return m_look; }
    void setLook(VerseTileLook look);
    // The tile's fill now (transparent at rest), for tests.
    QColor fillColour() const;
    QColor borderColour() const;
    // "This translation does not include verse 7." or the verse's own note.
    static QString omittedWording(int verse, const std::optional<QString> &note);
    // Token `index` of the text (or piece of the omitted wording) in content coordinates.
    QRectF tokenRect(int index) const
    {
        const int item = index >= 0 && index < m_tokenItems.size() ? m_tokenItems[index] : index;
        return m_flow.itemRect(item).translated(m_flowOrigin);
    }
    const HangingIndentFlow &flow() const { return m_flow; }
    // Where the parallel line starts in content coordinates, after layout.
    QPointF parallelOrigin() const { return m_parallelOrigin; }
    // Where the drop cap's numeral sits in content coordinates (empty without one).
    QRectF numeralRect() const { return m_numeral; }
    const DropCapGeometry &dropCap() const { return m_dropCap; }
    // The start of the lines beside the numeral at least, and of the lines below it: the
    // number column's width (with its gap) when numbers are shown, plus 1.35 × the text
    // size beside it.
    static double dropCapIndentFloor(const VerseTileStyle &style);
    static double dropCapBelowIndent(const VerseTileStyle &style);

protected:
    double layoutContent(double width) override;
    void paintContent(QPainter &painter, double width) override;
    QList<RowAnchor> contentAnchors() const override { return {RowAnchor{m_key, 0.0}}; }
    std::optional<double> contentLineTopAt(double y) const override;
    bool contentActionAt(QPointF point) const override;
    void contentTap(QPointF point) override;
    void contentPressed(bool pressed) override;
    bool contentLongPressAt(QPointF point) const override;
    void contentLongPress(QPointF point) override;
    QString contentPressIdentity() const override;
    std::optional<QPointF> contentPressPointFor(const QString &identity) const override;
    // The verse, then the second translation's line when there is one.
    QList<RowAccessibleNode> contentAccessibleNodes() const override;

private:
    const InteractiveVerseToken *wordAt(QPointF point) const;
    static QColor targetFill(VerseTileLook look);
    static QColor targetBorder(VerseTileLook look);
    void buildFlow();
    void followMarkAnimation();
    void followPressLooks();
    double titleBlockHeight(double width) const;
    // The lead notice laid out for `width`, or none; its height with the gap below.
    std::unique_ptr<QTextLayout> noticeLayout(double width, double *height) const;

    std::shared_ptr<const VerseTileStyle> m_style;
    VerseTileContent m_content;
    AnchorKey m_key;
    VerseTileCallbacks m_callbacks;
    VerseTileLook m_look;
    QColor m_fillFrom;
    QColor m_borderFrom;
    std::unique_ptr<AnimationController> m_fill;
    HangingIndentFlow m_flow;
    QMetaObject::Connection m_markTicks;
    QMetaObject::Connection m_flashTicks;
    QMetaObject::Connection m_pressTicks;
    std::unique_ptr<VerseWordStyler> m_wordStyler;
    double m_titleHeight = 0.0;
    double m_noticeHeight = 0.0;
    QRectF m_tile;
    QPointF m_flowOrigin;
    // The words: the flow item of each token, the handle the reader finds them by, and
    // the word under a press in progress.
    QList<int> m_tokenItems;
    std::unique_ptr<WordFlowHandle> m_wordHandle;
    // The flow item of each keyed token (-1 for the others), as registered.
    QList<int> m_keyedItems;
    WordPressGesture m_wordPress{[this](QPointF point) { return wordAt(point); }};
    QPointF m_parallelOrigin;
    QFont m_numeralFont;
    DropCapGeometry m_dropCap;
    QRectF m_numeral;
    double m_parallelHeight = 0.0;
};

// The heading of a verse that carries one (a psalm's title), as the tile shows it: in
// capitals, 12 px of room above when it stands mid-chapter, always 6 below.
class BibleVerseSuperscription
{
public:
    static constexpr double kMidTop = 12.0;
    static constexpr double kBelow = 6.0;

    static QString shownText(const QString &title) { return title.toUpper(); }
    static double height(const QString &title, const QFont &font, double width, bool mid);
    static void paint(QPainter &painter, const QString &title, const QFont &font, const QColor &textColour, double width, bool mid);
};
