#pragma once

#include "services/commentary/commentary_voice.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// One piece of a commentator card's text, in order: the blank line between entries, the
// "Verse N" label of a voice on several verses, a work's label, an introduction's band
// (and its text when open), and an entry's prose (its text, cleaned, before the prose
// runs are made of it).
struct CommentaryCardRun
{
    enum class Kind { entryBreak, verseLabel, workLabel, introHeading, introBody, prose };

    Kind kind = Kind::prose;
    QString text;
    // The shown entry an introduction belongs to.
    int entryIndex = -1;
    bool open = false;

    bool operator==(const CommentaryCardRun &) const = default;
};

// What the citation footer shows: the edition's citation, or the pending sentence when it
// has none, and a link only to an http or https address with a host.
struct CommentaryCitationPlan
{
    bool pending = true;
    QString citation;
    std::optional<QUrl> link;
    // The link's host without a leading "www.".
    QString hostLabel;
};

// A card's text for one wording with some introductions open.
struct CommentaryCardContent
{
    QList<CommentaryEntry> shown;
    bool showsVariantToggle = false;
    // The second segment of the wording toggle.
    QString originalLabel;
    QList<CommentaryCardRun> runs;
    // Decided on the plain text of all runs together (commentaryTextDirection): right to
    // left for a text of mostly right-to-left letters, labels included.
    std::optional<Qt::LayoutDirection> textDirection;
    CommentaryCitationPlan footer;
};

// The entries shown (the chosen wording's, with the entries of neither, when the voice
// comes in both; else all), with a "Verse N" label before each run of equal verses of a
// voice on several verses, a work label before each entry when more than one shows and
// the voice is not a range over one work, and an introduction as its band alone until it
// is open. `sanitize` cleans every text shown.
CommentaryCardContent commentaryCardContent(const CommentaryVoice &voice, CommentaryTranslationVariant variant,
    const QSet<int> &openIntros, const std::function<QString(const QString &)> &sanitize);

// The toggle's label of the original wording: the first work starting "Original",
// trimmed and cut before its first " (" (when that is not at its start); else "Original".
QString commentaryOriginalLabel(const CommentaryVoice &voice);

// The footer of a citation and a source address as text.
CommentaryCitationPlan commentaryCitationPlan(const std::optional<QString> &citation, const std::optional<QString> &url);
// The host of an address without a leading "www.".
QString commentarySourceHostLabel(const QUrl &address);

// The wording and the open introductions of the card in view, kept by the sheet while it
// shows the same voice on the same entries: the pager builds its cards again whenever the
// sheet expands or collapses, and a card on other entries starts in the modern wording
// with every introduction closed.
class CommentaryVoiceBodyMemory
{
public:
    // The voice's author and its entries' ids.
    static QString keyOf(const CommentaryVoice &voice);

    CommentaryTranslationVariant variant(const CommentaryVoice &voice) const;
    QSet<int> openIntros(const CommentaryVoice &voice) const;
    void remember(const CommentaryVoice &voice, CommentaryTranslationVariant variant, const QSet<int> &openIntros);
    void clear();

    // The card's text as last made for this voice, wording and open introductions; none
    // for any other. A long text is then not cleaned again when the sheet rebuilds.
    std::shared_ptr<const CommentaryCardContent> content(
        const CommentaryVoice &voice, CommentaryTranslationVariant variant, const QSet<int> &openIntros) const;
    void keepContent(const CommentaryVoice &voice, CommentaryTranslationVariant variant, const QSet<int> &openIntros,
        std::shared_ptr<const CommentaryCardContent> content);

private:
    QString m_key;
    CommentaryTranslationVariant m_variant = CommentaryTranslationVariant::modern;
    QSet<int> m_openIntros;
    QString m_contentKey;
    CommentaryTranslationVariant m_contentVariant = CommentaryTranslationVariant::modern;
    QSet<int> m_contentIntros;
    std::shared_ptr<const CommentaryCardContent> m_content;
};
