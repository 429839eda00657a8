#pragma once

#include "features/bible/application/commentary/consensus_digest.h"
#include "features/bible/application/commentary/consensus_evidence.h"
#include "services/commentary/commentary_voice.h"
#include "shared/widgets/height_for_width_widget.h"

#include "utils/color.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class QTextLayout;
class PressSurface;
class TickerProvider;

// A voice number's first sense key or its reading, as the comparison body looks them up.
using ConsensusVoiceLookup = std::function<std::optional<QString>(int voice)>;

// The box of a comparison card: fill, 1 px border, corner radius.
struct ConsensusCardDecoration
{
    Color fill;
    Color border;
    double radius = 12;
};

// The points cards' box: the background colour, the border colour, radius 12.
ConsensusCardDecoration consensusPointsCardDecoration();

// A commentator's round picture inside a ring of their sense's colour (the border colour
// without one), or their initials when there is no picture or it does not load. A picture
// is read only from a built-in asset, an http(s) address or a file in the app's downloaded
// content (CommentaryPortrait::sourceOf), decoded once per reference and size for the
// process.
class ConsensusAvatar : public QWidget
{
    Q_OBJECT

public:
    ConsensusAvatar(const CommentaryVoice &voice, std::optional<QString> sense, double diameter, QWidget *parent = nullptr);

    QString initials() const { return m_initials; }
    bool showsPicture() const;
    Color ringColor() const;
    QSize sizeHint() const override;

    // Pictures decoded in this process, for tests of the once-per-reference rule.
    static int decodeCount();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_portrait;
    std::optional<QString> m_sense;
    double m_diameter;
    QString m_initials;
};

// Up to six overlapping avatars of 28, then "+N"; read out as every listed author.
class ConsensusVoiceStack : public QWidget
{
    Q_OBJECT

public:
    ConsensusVoiceStack(const QList<int> &voiceNumbers, const QList<CommentaryVoice> &voices, const ConsensusVoiceLookup &senseOf,
        QWidget *parent = nullptr);

    QList<ConsensusAvatar *> avatars() const { return m_avatars; }
    // "+2"; empty when every voice is shown.
    QString moreText() const { return m_more; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ConsensusAvatar *> m_avatars;
    QString m_more;
    double m_width = 0;
};

// The edition a voice's text was taken from, on one line (the pending sentence in italics
// when none is recorded), and its source link when it has one.
class ConsensusSourceLine : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kPendingCitation
        = QStringLiteral("Citation pending — the edition this text was taken from has not been recorded yet.");

    explicit ConsensusSourceLine(const CommentaryVoice &voice, QWidget *parent = nullptr);

    QString citation() const { return m_citation; }
    bool isPending() const { return m_pending; }
    QWidget *link() const { return m_link; }

private:
    QString m_citation;
    bool m_pending = true;
    QWidget *m_link = nullptr;
};

// One voice under a point or view: its avatar and name, then its own line as evidence,
// the comparison's reading of it, or that no line of theirs states it; and its source.
class ConsensusEvidenceRow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kReadByComparison = QStringLiteral("How the comparison read them");
    static inline const QString kNoLine = QStringLiteral("No single line of theirs states it.");
    static inline const QString kClosestLine = QStringLiteral("Closest line in their commentary");

    ConsensusEvidenceRow(const CommentaryVoice &voice, std::optional<QString> sense, std::optional<QString> reading,
        std::optional<ConsensusEvidence> evidence, QWidget *parent = nullptr);

    // The texts the row shows, in order, for tests.
    QStringList shownTexts() const;
};

// The excerpt of a voice's own line, its quoted words highlighted when there are any.
class ConsensusQuote : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit ConsensusQuote(const ConsensusEvidence &evidence, QWidget *parent = nullptr);

    // The excerpt's runs: before, highlighted, after; one plain run without a highlight.
    QStringList runs() const { return m_runs; }
    QString text() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the excerpt out in `width` less the rule; answers its height.
    double layOut(QTextLayout &layout, double width) const;

    QStringList m_runs;
};

// One evidence row per voice number, 10 px apart; each voice's evidence is found once,
// when the list is made.
class ConsensusEvidenceList : public QWidget
{
    Q_OBJECT

public:
    ConsensusEvidenceList(const QList<int> &voiceNumbers, const ConsensusQuotes &quotes, const QString &claim,
        const QList<CommentaryVoice> &voices, const ConsensusVoiceLookup &senseOf, const ConsensusVoiceLookup &readingOf,
        QWidget *parent = nullptr);

    QList<ConsensusEvidenceRow *> rows() const { return m_rows; }

private:
    QList<ConsensusEvidenceRow *> m_rows;
};

// A card that opens on a tap to show who holds its point, in their words. It starts
// closed unless told otherwise; the owner keeps the flag under the card's key when it
// builds the card again. The open body is made each time the card opens.
class ConsensusExpandableCard : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kHideHint = QStringLiteral("Hide their words");
    static inline const QString kShowHint = QStringLiteral("Show who holds it, in their words");
    static inline const QString kPillLabel = QStringLiteral("In their words");

    using BodyBuilder = std::function<QWidget *()>;

    struct Parts
    {
        ConsensusCardDecoration decoration;
        QWidget *header = nullptr;
        QWidget *collapsed = nullptr;
        BodyBuilder expanded;
        std::optional<QString> pill;
        // What a screen reader calls the card.
        QString name;
        bool open = false;
    };

    explicit ConsensusExpandableCard(Parts parts, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~ConsensusExpandableCard() override;

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    void toggle() { setOpen(!m_open); }
    PressSurface *surface() const { return m_surface; }
    // The header row a screen reader presses.
    QWidget *headerButton() const { return m_headerRow; }
    QWidget *body() const;
    // The disc's turn, 0 closed to 1 open, and the primary colour's alpha over the fill.
    double turn() const;
    double tint() const;
    // The body's height animating to its new size; false once it stands.
    bool isResizing() const;

Q_SIGNALS:
    void openChanged(bool open);

private:
    class Frame;
    void showBody(bool animate);

    Parts m_parts;
    bool m_open;
    PressSurface *m_surface;
    Frame *m_frame;
    QWidget *m_headerRow;
    QWidget *m_collapsedRow;
    QWidget *m_expandedBody = nullptr;
    QWidget *m_bodyBox;
    AnimationController *m_turn;
    AnimationController *m_height;
    double m_heightFrom = 0;
};

// A question on which the commentators part: each side's view with the avatars of those
// who hold it, and opened, their own words as evidence.
class ConsensusDisagreementCard : public ConsensusExpandableCard
{
    Q_OBJECT

public:
    ConsensusDisagreementCard(const ConsensusDisagreement &disagreement, const QList<CommentaryVoice> &voices,
        const ConsensusVoiceLookup &senseOf, const ConsensusVoiceLookup &readingOf, bool open = false, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
};

// One commentator's reading: avatar, name, period and source link, the senses as tags and
// the reading itself.
class ConsensusReadingRow : public QWidget
{
    Q_OBJECT

public:
    ConsensusReadingRow(const CommentaryVoice &voice, const ConsensusVoiceReading &reading, QWidget *parent = nullptr);

    QStringList tags() const { return m_tags; }
    bool showsText() const { return m_showsText; }
    ConsensusAvatar *avatar() const { return m_avatar; }

private:
    QStringList m_tags;
    bool m_showsText = false;
    ConsensusAvatar *m_avatar = nullptr;
};
