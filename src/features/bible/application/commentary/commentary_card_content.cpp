/*
 * Lays out a commentator's entries as an ordered list of text runs and plans the citation footer
 * beneath them. The entries for the chosen wording are picked first, then each adds its break,
 * labels and text, and the joined runs settle the text direction. A small memory beside this keeps
 * one card's wording and open introductions, and separately the last finished content, so that a
 * rebuilt card can take up both. Each half is tied to a key made from the voice and is used only
 * while that key matches.
 */
#include "features/bible/application/commentary/commentary_card_content.h"

namespace {

const QString &commentaryIntroPrefix()
{
    static const QString prefix = QStringLiteral("Introduction to ");
    return prefix;
}

// Each line break becomes one space. It is applied after `sanitize`, so breaks that come out of
// the cleaning are flattened too.
QString commentaryOneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace

CommentaryCardContent commentaryCardContent(const CommentaryVoice &voice, CommentaryTranslationVariant variant,
    const QSet<int> &openIntros, const std::function<QString(const QString &)> &sanitize)
{
    CommentaryCardContent content;
    content.showsVariantToggle = voice.hasTranslationVariants();
    content.originalLabel = commentaryOriginalLabel(voice);
    // The indexes in `openIntros` count in this list, not in `voice.entries`, so the same number
    // can mean another entry in the other wording.
    content.shown = content.showsVariantToggle ? voice.entriesFor(variant) : voice.entries;
    const bool spans = voice.spansVerses();
    // A range over one work would repeat the same label at every verse, so it gets verse labels
    // only.
    const bool singleWork = spans && voice.baseWorks().size() == 1;
    const bool workLabels = content.shown.size() > 1 && !singleWork;
    using Kind = CommentaryCardRun::Kind;
    for (int i = 0; i < int(content.shown.size()); ++i) {
        const CommentaryEntry &entry = content.shown.at(i);
        const QString work = entry.work.value_or(QString()).trimmed();
        // The test is case-sensitive and runs on the trimmed title, so "Introduction to" with
        // nothing after it is no introduction.
        const bool intro = work.startsWith(commentaryIntroPrefix());
        if (i > 0) {
            content.runs.append({Kind::entryBreak, QStringLiteral("\n\n")});
        }
        // Only the entry just before is compared: verses 3, 3, 4 give two labels, while 3, 4, 3
        // give three.
        if (spans && (i == 0 || entry.verse != content.shown.at(i - 1).verse)) {
            content.runs.append({Kind::verseLabel, QStringLiteral("Verse %1").arg(entry.verse)});
        }
        if (!work.isEmpty()) {
            if (intro) {
                const bool open = openIntros.contains(i);
                // The heading is added whether open or not and carries the index, so the card can
                // tell which introduction it stands for.
                content.runs.append({Kind::introHeading, commentaryOneLine(sanitize(work)), i, open});
                if (open) {
                    content.runs.append({Kind::introBody, sanitize(entry.text).trimmed(), i, true});
                }
            } else if (workLabels) {
                content.runs.append({Kind::workLabel, commentaryOneLine(sanitize(work))});
            }
        }
        // An entry without a work still gets its prose, just without a label. A closed
        // introduction adds no text beyond its heading.
        if (!intro) {
            content.runs.append({Kind::prose, sanitize(entry.text)});
        }
    }
    // A closed introduction counts with its heading alone, so opening one can change the direction
    // of the whole card.
    QString plain;
    for (const CommentaryCardRun &run : content.runs) {
        plain += run.text;
    }
    content.textDirection = commentaryTextDirection(plain);
    const std::optional<QUrl> link = commentarySourceUri(voice);
    content.footer = commentaryCitationPlan(voice.source, link ? std::optional<QString>(link->toString()) : std::nullopt);
    return content;
}

QString commentaryOriginalLabel(const CommentaryVoice &voice)
{
    // All entries are searched, not only those shown, so the label does not change with the chosen
    // wording.
    for (const CommentaryEntry &entry : voice.entries) {
        const QString work = entry.work.value_or(QString()).trimmed();
        if (!work.startsWith(QLatin1String("Original"))) {
            continue;
        }
        const qsizetype cut = work.indexOf(QLatin1String(" ("));
        // A hit can't be below 8, since the title begins with "Original"; -1 means no bracket and
        // keeps the whole title. "Original Latin (second edition)" gives "Original Latin".
        return cut >= 1 ? work.left(cut) : work;
    }
    return QStringLiteral("Original");
}

CommentaryCitationPlan commentaryCitationPlan(const std::optional<QString> &citation, const std::optional<QString> &url)
{
    CommentaryCitationPlan plan;
    const QString trimmed = citation.value_or(QString()).trimmed();
    // A missing citation, an empty one and one of blanks only are all treated as pending.
    plan.pending = trimmed.isEmpty();
    plan.citation = plan.pending
        ? QStringLiteral("Citation pending \u2014 the edition this text was taken from has not been recorded yet.")
        : trimmed;
    // Strict parsing makes a malformed address invalid instead of repairing it. Text without a
    // scheme fails the test below, and then the link stays unset and the host label empty.
    const QUrl address(url.value_or(QString()).trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Only web addresses leave the card: a file or custom scheme shows no link.
    if (address.isValid() && !address.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        plan.link = address;
        plan.hostLabel = commentarySourceHostLabel(address);
    }
    return plan;
}

QString commentarySourceHostLabel(const QUrl &address)
{
    const QString host = address.host();
    return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
}

QString CommentaryVoiceBodyMemory::keyOf(const CommentaryVoice &voice)
{
    QStringList ids;
    for (const CommentaryEntry &entry : voice.entries) {
        ids.append(entry.id);
    }
    // The separator keeps neighbouring ids apart: "a", "bc" and "ab", "c" give different keys. It
    // also makes the key non-empty for a voice without entries, so no voice matches a cleared
    // memory. The order of the ids counts, but the entries' text does not.
    return voice.author + QChar(0x1F) + ids.join(QChar(0x1F));
}

CommentaryTranslationVariant CommentaryVoiceBodyMemory::variant(const CommentaryVoice &voice) const
{
    return keyOf(voice) == m_key ? m_variant : CommentaryTranslationVariant::modern;
}

QSet<int> CommentaryVoiceBodyMemory::openIntros(const CommentaryVoice &voice) const
{
    return keyOf(voice) == m_key ? m_openIntros : QSet<int>();
}

void CommentaryVoiceBodyMemory::remember(const CommentaryVoice &voice, CommentaryTranslationVariant variant, const QSet<int> &openIntros)
{
    // There is room for one voice, so this replaces what was kept for another. The kept content
    // has a key of its own and is not touched.
    m_key = keyOf(voice);
    m_variant = variant;
    m_openIntros = openIntros;
}

void CommentaryVoiceBodyMemory::clear()
{
    m_key.clear();
    m_variant = CommentaryTranslationVariant::modern;
    m_openIntros.clear();
    // Dropping the content is enough for this half: `content` tests the pointer first, so the old
    // wording and indexes left in its fields can't match.
    m_contentKey.clear();
    m_content.reset();
}

std::shared_ptr<const CommentaryCardContent> CommentaryVoiceBodyMemory::content(
    const CommentaryVoice &voice, CommentaryTranslationVariant variant, const QSet<int> &openIntros) const
{
    // The key is built last because it joins all the ids; the cheaper tests come first. On null
    // the caller has to make the content itself and can hand it to `keepContent`.
    if (!m_content || variant != m_contentVariant || openIntros != m_contentIntros || keyOf(voice) != m_contentKey) {
        return nullptr;
    }
    return m_content;
}

void CommentaryVoiceBodyMemory::keepContent(const CommentaryVoice &voice, CommentaryTranslationVariant variant,
    const QSet<int> &openIntros, std::shared_ptr<const CommentaryCardContent> content)
{
    m_contentKey = keyOf(voice);
    m_contentVariant = variant;
    m_contentIntros = openIntros;
    // Ownership is shared, so a card that still holds the earlier content keeps it alive after it
    // is replaced here.
    m_content = std::move(content);
}
