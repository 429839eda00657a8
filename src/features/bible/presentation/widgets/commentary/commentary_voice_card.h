#pragma once

#include "features/bible/application/commentary/commentary_card_content.h"
#include "features/bible/presentation/widgets/commentary/commentary_card_body.h"
#include "features/commentaries/presentation/widgets/commentary_gloss_marks.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSet>
#include <QTextCharFormat>
#include <QTextObjectInterface>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class QAbstractScrollArea;
class AppRouter;
class PressSurface;
class QPainter;
class QTextBlockFormat;
class QTextDocument;
class Scheduler;
class TickerProvider;

// A commentator's card frame: a press surface (0.98 while pressed) drawn as a box with 12
// px of padding, corner radius 12 and a 1 px border, on the plain card colour with the
// primary colour laid over it at 0.07 while pressed and 0.03 while hovered (160 ms). A tap
// runs `onTap` (the sheet expands or collapses); while `expanded` it shows no hover tint
// and no hand cursor.
class CommentaryVoiceCard : public QWidget
{
    Q_OBJECT

public:
    CommentaryVoiceCard(
        QWidget *content, std::function<void()> onTap, bool expanded, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~CommentaryVoiceCard() override;

    QWidget *content() const { return m_content; }
    PressSurface *surface() const { return m_surface; }
    bool isExpanded() const { return m_expanded; }
    // The primary colour's alpha laid over the fill now.
    double tintAlpha() const;

private:
    class Frame;

    QWidget *m_content;
    PressSurface *m_surface;
    Frame *m_frame;
    bool m_expanded;
};

// The card's header: the portrait, the name (bold, one line) over the period, and the
// copy button ("Copy commentary"). A commentator the directory names exactly `author` is
// shown in the primary colour and the row opens their page ("/theologian/<id>", with
// "?book=<book id>" when there is one); anyone else is plain and not tappable. Follows the
// directory as it arrives.
class CommentaryVoiceHeader : public QWidget
{
    Q_OBJECT

public:
    // `router`: where the commentator's page opens; default the router showing the header.
    CommentaryVoiceHeader(const QString &author, const std::optional<QString> &period, QWidget *portrait, const QString &bookId,
        std::function<void()> onCopy, QWidget *parent = nullptr, AppRouter *router = nullptr);

    QWidget *copyButton() const { return m_copy; }
    // The pressable row of a known commentator; null for an unknown one.
    QWidget *commentatorLink() const { return m_link; }
    // The page a tap on the name opens; none for an unknown commentator.
    std::optional<QString> commentatorPath() const { return m_path; }

    // "/theologian/<id>" (the id one path segment) and "?book=<book id>" when the book id
    // is not empty.
    static QString pathFor(const QString &commentatorId, const QString &bookId);

private:
    void build();

    QString m_author;
    std::optional<QString> m_period;
    QPointer<QWidget> m_portrait;
    QString m_bookId;
    QPointer<AppRouter> m_router;
    QWidget *m_copy = nullptr;
    QWidget *m_link = nullptr;
    QWidget *m_identity = nullptr;
    std::optional<QString> m_path;
};

// An introduction's band in a card's document: full width, the primary colour at 0.10 when
// open and 0.06 when closed under a 1 px border at 0.35, rounded 10 (the top corners only
// while open), a chevron, the title upper-cased and the hint "hide" / "tap to read". It is
// one inline object of the document; the body turns a tap on it into `onToggle`.
class CommentaryIntroHeading : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr double kHeight = 36.0;

    // Draws the bands of `document` (registered on its layout; lives with the document).
    static void registerOn(QTextDocument &document);
    // The band's character format.
    static QTextCharFormat format(const QString &title, bool open, int entry);
    static QString hint(bool open);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position, const QTextFormat &format) override;

private:
    using QObject::QObject;
};

// An open introduction's text, attached below its band: the primary colour at 0.05 under a
// 1 px border at 0.35, rounded 10 at the bottom, padding 10 left, top and right and 12
// below, the text in the secondary text colour with line height 1.4.
class CommentaryIntroBody
{
public:
    static QTextBlockFormat blockFormat(const QTextBlockFormat &prose);
    static QTextCharFormat charFormat(const QTextCharFormat &base);
    // The panels under the text of every open introduction that meets `clip`.
    static void paintBackgrounds(QPainter &painter, const QTextDocument &document, const QRectF &clip);
};

// A segment of the wording toggle: rounded 20, the primary colour at 0.14 with a border at
// 0.55 when selected, else the border colour; the content primary when selected, else
// muted; an icon of 12 before the label when it has one. One button for screen readers,
// named by `semanticLabel` when given, with its selected state.
class CommentaryVariantSegment : public QAbstractButton
{
    Q_OBJECT

public:
    CommentaryVariantSegment(const QString &label, bool selected, const QString &icon, const QString &semanticLabel, QWidget *parent);

    bool isSelected() const { return isChecked(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
};

// "Modern" (with a sparkle; named `modernLabel`) and the original wording's label, 6 px
// apart with 10 px below. A tap on a segment calls back with its wording, also when it is
// the one selected.
class CommentaryVariantToggle : public QWidget
{
    Q_OBJECT

public:
    CommentaryVariantToggle(CommentaryTranslationVariant value, std::function<void(CommentaryTranslationVariant)> onChanged,
        const QString &originalLabel, const QString &modernLabel, QWidget *parent = nullptr);

    CommentaryVariantSegment *modernSegment() const { return m_modern; }
    CommentaryVariantSegment *originalSegment() const { return m_original; }

private:
    CommentaryVariantSegment *m_modern;
    CommentaryVariantSegment *m_original;
};

// "SOURCE" under a rule, the edition's citation (the pending sentence, in italics, when it
// has none) and, for an http or https address, "Open the source at <host>" as a link that
// opens it outside the app.
class CommentaryCitationFooter : public QWidget
{
    Q_OBJECT

public:
    CommentaryCitationFooter(const std::optional<QString> &citation, const std::optional<QString> &url, QWidget *parent = nullptr);

    // The address's host without a leading "www.".
    static QString hostLabel(const QUrl &address);

    const CommentaryCitationPlan &plan() const { return m_plan; }
    // The link row; null without a link.
    QWidget *link() const { return m_link; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    CommentaryCitationPlan m_plan;
    QWidget *m_link = nullptr;
};

// A commentator's entries as the card's text: the wording toggle when the voice comes in
// both wordings, the text body (labels, introductions, prose with glossary marks) and the
// citation footer. Its wording and open introductions are kept in `memory` while the card
// shows the same entries; opening an introduction in a collapsed sheet expands the sheet.
// A text of more than 131,072 characters is prepared on a worker: the body stays empty
// until it is ready (and `memory` keeps the cleaned text for the rebuilds of the card).
class CommentaryVoiceBody : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        CommentaryVoice voice;
        std::function<QString(const QString &)> sanitize;
        bool expanded = false;
        std::function<void()> onToggleExpanded;
        // The sheet's memory of the card in view; none keeps the state in the body alone.
        CommentaryVoiceBodyMemory *memory = nullptr;
        Scheduler *scheduler = nullptr;
    };

    explicit CommentaryVoiceBody(Inputs inputs, QWidget *parent = nullptr);
    ~CommentaryVoiceBody() override;

    CommentaryTranslationVariant variant() const { return m_variant; }
    const QSet<int> &openIntros() const { return m_openIntros; }
    const CommentaryCardContent &content() const { return m_content; }
    // Null while a long text is still being prepared.
    CommentaryCardBody *textBody() const { return m_body; }
    CommentaryVariantToggle *variantToggle() const { return m_toggle; }
    const CommentaryGlossMarks &glossMarks() const { return m_glossMarks; }

    void setVariant(CommentaryTranslationVariant variant);
    void toggleIntro(int entry);
    // Back to the modern wording with every introduction closed (the card was paged away
    // from).
    void startOver();

    // The card's document as the body fills it, without its layout (registered when it is
    // shown); safe on a worker.
    static std::unique_ptr<QTextDocument> documentFor(const CommentaryCardContent &content, CommentaryGlossMarks &marks);

Q_SIGNALS:
    // A build replaced the text view (a scroll area), or the text of a long entry arrived.
    void textViewChanged(QAbstractScrollArea *view);

private:
    void build();
    void planInBackground(std::shared_ptr<const CommentaryCardContent> kept);
    void showContent(std::unique_ptr<QTextDocument> document);
    void clearViews();
    void keepContent();
    void remember();

    Inputs m_inputs;
    CommentaryTranslationVariant m_variant = CommentaryTranslationVariant::modern;
    QSet<int> m_openIntros;
    CommentaryGlossMarks m_glossMarks;
    CommentaryCardContent m_content;
    CommentaryCardBody *m_body = nullptr;
    CommentaryVariantToggle *m_toggle = nullptr;
    // Counts builds, so that a text cleaned on a worker for an older one is dropped.
    quint64 m_planGeneration = 0;
};
