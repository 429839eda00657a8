#pragma once

#include "features/bible/application/commentary/commentary_card_press_rules.h"

#include <QPointer>
#include <QTextFormat>
#include <QTextBrowser>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CommentaryCardTextView;
class CommentaryGlossMarks;
class HorizontalDragArea;
class QPainter;
class QTextDocument;
class Scheduler;

// How a card's document marks its introduction bands: an inline object of this type with
// the entry index (and the band's title and open flag) as properties.
namespace CommentaryCardDocument {
constexpr int kIntroObjectType = QTextFormat::UserObject + 0x291;
constexpr int kIntroEntryProperty = QTextFormat::UserProperty + 0x2911;
constexpr int kIntroOpenProperty = QTextFormat::UserProperty + 0x2912;
constexpr int kIntroTitleProperty = QTextFormat::UserProperty + 0x2913;
// A block holding an open introduction's text.
constexpr int kIntroBodyProperty = QTextFormat::UserProperty + 0x2914;
} // namespace CommentaryCardDocument

// The claim protocol of a commentator card: a control inside the card (the commentator
// link, copy, the wording toggle, the source link; CommentaryCardTapOwner) claims its
// press through the nearest provider above it, the expanded text body or the card's
// PressSurface, before that provider sees the press, so that the press never expands or
// collapses the sheet and shows no press feedback on the card.
class CommentaryCardTapClaim
{
public:
    // The claim of the nearest provider enclosing `view`; none without one. Nothing is
    // registered: a later change of the providers is seen by the next lookup.
    static std::function<void()> of(const QWidget *view);
};

// The scrolling text of a commentator card: one document (the card's runs, in the
// secondary text colour, line height 1.4; right to left when its letters mostly are) and
// the citation footer under it, in one scroll. The document is laid out lazily, so an
// entry of a million characters shows its first screen at once.
//
// Collapsed, the text scrolls but takes no press (a tap goes on to the card, which
// expands the sheet) and pulling it 48 px past its end in one drag expands the sheet.
// Expanded, the text is selectable and a quick tap on it collapses the sheet. Glossary
// terms and introduction bands are the document's own controls: their presses are theirs
// in both states.
class CommentaryCardBody : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Taken over; anchors in it are resolved through `glossMarks`.
        std::unique_ptr<QTextDocument> document;
        const CommentaryGlossMarks *glossMarks = nullptr;
        bool expanded = false;
        // Shown under the text (taken over); may be null.
        QWidget *footer = nullptr;
        std::function<void()> onToggleExpanded;
        // An introduction band of the document was tapped (its entry index).
        std::function<void(int entry)> onIntroToggle;
        // Paints what lies under the text (document coordinates, the painter translated
        // to the document's origin).
        std::function<void(QPainter &, const QTextDocument &, const QRectF &clip)> paintUnderText;
        // The mouse collapse's timer; default the system scheduler.
        Scheduler *scheduler = nullptr;
        // The width the body will be shown at, when known (that of the body a rebuild
        // replaces): the text is then laid out once, at that width, instead of at a
        // placeholder width and again when the body is placed.
        int textWidth = 0;
    };

    explicit CommentaryCardBody(Inputs inputs, QWidget *parent = nullptr);
    ~CommentaryCardBody() override;

    QTextBrowser *textView() const { return m_text; }
    QWidget *footer() const { return m_footer; }
    bool isExpanded() const { return m_expanded; }
    const CommentaryCardPressRules &rules() const { return m_rules; }

    // The claim of an expanded body: a control inside it owns its press.
    void claim();
    // What a rebuild does to the body's press state (collapsed: no selection, no claim,
    // no pending collapse).
    void setExpanded(bool expanded);

    // The entry of the introduction band at `viewportPos`, none elsewhere.
    std::optional<int> introAt(QPointF viewportPos) const;
    // The glossary term of the anchor at `viewportPos`, none elsewhere.
    std::optional<QString> glossAt(QPointF viewportPos) const;

private:
    friend class CommentaryCardTextView;

    bool textPressed(QMouseEvent *event);
    bool textMoved(QMouseEvent *event);
    bool textReleased(QMouseEvent *event);
    void textDoubleClicked(QMouseEvent *event);
    void collapse();
    void cancelCollapse();
    void placeFooter();
    void reserveFooter();
    void textRangeChanged(int maximum);
    void dragStarted();
    void dragUpdated(QPointF global);

    QTextBrowser *m_text = nullptr;
    QPointer<QWidget> m_footer;
    const CommentaryGlossMarks *m_glossMarks = nullptr;
    bool m_expanded = false;
    std::function<void()> m_onToggleExpanded;
    std::function<void(int)> m_onIntroToggle;
    std::function<void(QPainter &, const QTextDocument &, const QRectF &)> m_paintUnderText;
    Scheduler *m_scheduler;
    quint64 m_collapseTimer = 0;
    CommentaryCardPressRules m_rules;
    // A press on the document's own control (a gloss, a band), and what it was on.
    std::optional<int> m_pressedIntro;
    std::optional<QString> m_pressedGloss;
    bool m_ownedPress = false;
    HorizontalDragArea *m_pull = nullptr;
    double m_pullStartOffset = 0.0;
    double m_pullStartY = 0.0;
    int m_reservedFor = -1;
    int m_footerHeight = 0;
    // The text's height without the footer.
    int m_textHeight = 0;
    bool m_extendingRange = false;
};
