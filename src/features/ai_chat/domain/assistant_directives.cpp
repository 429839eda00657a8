/*
 * Takes the marked blocks out of an assistant's reply and turns them into typed offers. Each
 * extract answers a pair, the text without the block it took and what that block held, and
 * finalizeAssistantReply chains them so that each works on the text the one before left. A block
 * that cannot be used as an offer is mostly still removed, so the reader does not see raw JSON.
 * stripAssistantDirectives then clears leftover blocks, markers and citations; it also serves
 * half-written replies, as AiChatFeatureProposal::partial does for the preview of a proposal still
 * arriving.
 */
#include "features/ai_chat/domain/assistant_directives.h"

#include "features/ai_chat/domain/ai_chat_record_text.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringView>

namespace {

// The kinds that are read into offers here. QUIZ is known only to stripAssistantDirectives, which
// removes it from the text.
enum class DirectiveBlockKind { proposal, resources, confessions, positions };

// The pattern of one kind's complete blocks, its JSON in the first group.
const QRegularExpression &directiveBlockPattern(DirectiveBlockKind kind)
{
    // The lazy group stops at the first closing marker of the same name, so two blocks of one kind
    // stay two matches. The dot must also match line breaks, because the JSON may span several
    // lines.
    static const auto make = [](const char *name) {
        const QString marker = QString::fromLatin1(name);
        return QRegularExpression(
            QStringLiteral("\\[\\[") + marker + QStringLiteral("\\]\\](.*?)\\[\\[/") + marker + QStringLiteral("\\]\\]"),
            QRegularExpression::DotMatchesEverythingOption);
    };
    // Each pattern is built once and lives for the whole program, so the returned reference stays
    // valid.
    static const QRegularExpression proposal = make("PROPOSAL");
    static const QRegularExpression resources = make("RESOURCES");
    static const QRegularExpression confessions = make("CONFESSIONS");
    static const QRegularExpression positions = make("POSITIONS");
    switch (kind) {
    case DirectiveBlockKind::proposal:
        return proposal;
    case DirectiveBlockKind::resources:
        return resources;
    case DirectiveBlockKind::confessions:
        return confessions;
    case DirectiveBlockKind::positions:
        break;
    }
    return positions;
}

QString withoutDirectiveBlock(const QString &text, const QRegularExpressionMatch &block)
{
    // `block` must come from a match on this very `text`, as its offsets are used to cut it. The
    // two sides are joined as they are: "A [[...]] B" keeps both blanks in the middle.
    return (text.left(block.capturedStart(0)) + text.mid(block.capturedEnd(0))).trimmed();
}

// The block's JSON value, or none when it does not decode.
std::optional<Json> directiveBlockJson(const QRegularExpressionMatch &block)
{
    try {
        return parseJson(block.captured(1).trimmed());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The first block of a list kind taken out, and its objects read by `read` (none for an
// element it refuses), each key once, at most `limit`; any error empties the list.
template<typename T, typename Read>
std::pair<QString, QList<T>> extractDirectiveList(const QString &reply, DirectiveBlockKind kind, qsizetype limit, Read read)
{
    // Only the first block is read. A second one of the same kind stays in the returned text until
    // stripAssistantDirectives removes it.
    const QRegularExpressionMatch block = directiveBlockPattern(kind).match(reply);
    if (!block.hasMatch()) {
        return {reply.trimmed(), {}};
    }
    QList<T> found;
    const std::optional<Json> value = directiveBlockJson(block);
    // A value that is no list gives no items, yet the block is still taken out below.
    if (value && value->is_array()) {
        try {
            QSet<QString> seen;
            for (const Json &element : *value) {
                if (!element.is_object()) {
                    continue;
                }
                std::optional<std::pair<T, QString>> item = read(element);
                // Refused and repeated elements do not count toward the limit, so later ones can
                // still fill it. Of two elements with the same key the first wins.
                if (!item || seen.contains(item->second)) {
                    continue;
                }
                seen.insert(item->second);
                found.append(std::move(item->first));
                // Elements after the last one needed are never read, so a malformed one there
                // cannot empty the list.
                if (found.size() == limit) {
                    break;
                }
            }
        } catch (const std::exception &) {
            // Items read before the error are dropped too: the list is whole or empty, never cut
            // off at the bad element.
            found.clear();
        }
    }
    return {withoutDirectiveBlock(reply, block), found};
}

// A string value of unfinished JSON: from the key's opening quote to its closing quote or
// the end, a backslash always keeping the character after it; a lone backslash at the end
// dropped; only \" and \\ unescaped; trimmed and cut.
QString partialDirectiveField(const QString &tail, const QRegularExpression &opening, qsizetype limit)
{
    const QRegularExpressionMatch match = opening.match(tail);
    // No match also covers a key whose value has not begun or is no string; both read as empty
    // text.
    if (!match.hasMatch()) {
        return QString();
    }
    QString value;
    qsizetype i = match.capturedEnd(0);
    while (i < tail.size()) {
        const QChar ch = tail.at(i);
        if (ch == QLatin1Char('"')) {
            break;
        }
        // The backslash and the character after it are consumed together, which keeps an escaped
        // quote from ending the value: He said \"hi\" reads on past both quotes.
        if (ch == QLatin1Char('\\')) {
            if (i + 1 >= tail.size()) {
                // The character it escapes has not arrived yet; the next, longer prefix will bring
                // it.
                break; // a lone backslash at the end
            }
            const QChar next = tail.at(i + 1);
            if (next == QLatin1Char('"') || next == QLatin1Char('\\')) {
                value.append(next);
            } else {
                // Other escapes stay as two characters, so \n shows as a backslash and an n.
                value.append(ch).append(next);
            }
            i += 2;
            continue;
        }
        value.append(ch);
        ++i;
    }
    // Trimmed before the cut, so leading blanks do not use up the limit.
    return aiChatLimited(value.trimmed(), limit);
}

// Where the string value of `"key":` begins in unfinished JSON.
QRegularExpression partialDirectiveOpening(const char *key)
{
    // The pattern ends with the value's opening quote, so the end of the match is the index of the
    // value's first character.
    return QRegularExpression(QStringLiteral("\"") + QString::fromLatin1(key) + QStringLiteral("\"\\s*:\\s*\""));
}

bool isCitationDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The length of the citation marker "[C<1 or 2 digits>]" at `at`, or 0.
qsizetype citationMarkerAt(QStringView text, qsizetype at)
{
    const qsizetype size = text.size();
    // The shortest marker, "[C1]", has four characters. Checking that length first makes the reads
    // up to at + 2 valid, and lets callers pass `at` equal to the size.
    if (at + 4 > size || text[at] != u'[' || text[at + 1] != u'C' || !isCitationDigit(text[at + 2])) {
        return 0;
    }
    qsizetype end = at + 3;
    if (end < size && isCitationDigit(text[end])) {
        ++end;
    }
    // "[C1]" gives 4 and "[C12]" gives 5; "[C123]" gives 0, because a third digit stands where the
    // bracket must be.
    return end < size && text[end] == u']' ? end + 1 - at : 0;
}

bool isCitationSpace(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

// Step 4 of the cleaning, written out for speed (the panel cleans every streamed prefix):
// removes every run of citation markers, "[C1]" followed by more, each after optional
// spaces or tabs and at most one comma. A run at the start of the text or of a line takes
// the spaces and tabs after it; anywhere else those before it. It gives what the pattern
//   (?<=^|\n)\[C\d{1,2}\](?:[ \t]*,?[ \t]*\[C\d{1,2}\])*[ \t]*|[ \t]*\[C\d{1,2}\](?:[ \t]*,?[ \t]*\[C\d{1,2}\])*
// removes.
QString withoutCitationRuns(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    qsizetype copied = 0; // text before this is in `out` (or dropped)
    qsizetype at = view.indexOf(u"[C");
    while (at >= 0) {
        const qsizetype first = citationMarkerAt(view, at);
        if (first == 0) {
            // Something like "[Calvin]" only looks like a marker; the search goes on one character
            // later and the text stays.
            at = view.indexOf(u"[C", at + 1);
            continue;
        }
        qsizetype end = at + first;
        // `end` moves only once another marker is found, so separators that lead to none stay in
        // the text. In "[C1], [C2]" it goes from 4 to 10; in "Grace [C1], and" it stops before the
        // comma, leaving "Grace, and".
        while (true) {
            qsizetype next = end;
            while (next < view.size() && isCitationSpace(view[next])) {
                ++next;
            }
            if (next < view.size() && view[next] == u',') {
                ++next;
            }
            while (next < view.size() && isCitationSpace(view[next])) {
                ++next;
            }
            const qsizetype marker = citationMarkerAt(view, next);
            if (marker == 0) {
                break;
            }
            end = next + marker;
        }
        qsizetype start = at;
        // At a line start the blanks after the run go, so that the line does not begin with a gap.
        if (at == 0 || view[at - 1] == u'\n') {
            while (end < view.size() && isCitationSpace(view[end])) {
                ++end;
            }
        } else {
            // Elsewhere the blanks before it go: "Grace [C1]." becomes "Grace.". Stopping at
            // `copied` keeps the step from reaching back into text already handled.
            while (start > copied && isCitationSpace(view[start - 1])) {
                --start;
            }
        }
        out.append(view.mid(copied, start - copied));
        copied = end;
        at = view.indexOf(u"[C", end);
    }
    // A removed run is at least four characters long, so 0 means that nothing was found and the
    // text is returned unchanged.
    if (copied == 0) {
        return text;
    }
    out.append(view.mid(copied));
    return out;
}

} // namespace

std::pair<QString, std::optional<AiChatFeatureProposal>> AiChatFeatureProposal::extract(const QString &reply)
{
    // Feature proposals share the PROPOSAL marker with passage proposals and differ by a known
    // "kind", so all blocks are tried until one has it.
    QRegularExpressionMatchIterator blocks = directiveBlockPattern(DirectiveBlockKind::proposal).globalMatch(reply);
    while (blocks.hasNext()) {
        const QRegularExpressionMatch block = blocks.next();
        const std::optional<Json> value = directiveBlockJson(block);
        if (!value || !value->is_object()) {
            // A block passed over here stays in the reply, where AiChatProposal::extract can still
            // take it.
            continue;
        }
        // A "kind" that is present but not text throws out of this function, unlike JSON that does
        // not decode, which is skipped.
        const auto kind = kindFromWire(aiChatText(*value, "kind"));
        if (!kind) {
            continue;
        }
        // The first block with a known kind settles the search; later blocks are not tried,
        // whatever the validation answers.
        return {withoutDirectiveBlock(reply, block), validated(*kind, *value)};
    }
    return {reply.trimmed(), std::nullopt};
}

std::optional<AiChatFeatureProposal> AiChatFeatureProposal::partial(const QString &reply)
{
    static const QString opening = QStringLiteral("[[PROPOSAL]]");
    // The last opening marker is the block being written; earlier ones are ignored.
    const qsizetype start = reply.lastIndexOf(opening);
    if (start < 0) {
        return std::nullopt;
    }
    const QString tail = reply.mid(start);
    // Once the block is closed, the preview comes from the same extraction as the finished reply,
    // so both apply the same checks.
    if (tail.contains(QLatin1String("[[/PROPOSAL]]"))) {
        try {
            return extract(tail).second;
        } catch (const std::exception &) {
            return std::nullopt; // the finished reply fails the turn; a preview shows nothing
        }
    }
    static const QRegularExpression kindKey = partialDirectiveOpening("kind");
    static const QRegularExpression urlKey = partialDirectiveOpening("url");
    static const QRegularExpression titleKey = partialDirectiveOpening("title");
    static const QRegularExpression nameKey = partialDirectiveOpening("name");
    static const QRegularExpression definitionKey = partialDirectiveOpening("definition");
    static const QRegularExpression reasonKey = partialDirectiveOpening("reason");
    const auto kind = kindFromWire(partialDirectiveField(tail, kindKey, 32));
    // No preview appears until the kind has arrived in a form kindFromWire knows.
    if (!kind) {
        return std::nullopt;
    }
    // Fields that have not arrived stay empty, and the texts are only cut to their limits, not
    // validated, so this value is for display while the reply is still arriving.
    AiChatFeatureProposal preview;
    preview.kind = *kind;
    preview.url = partialDirectiveField(tail, urlKey, kUrlLimit);
    preview.title = partialDirectiveField(tail, titleKey, kTitleLimit);
    preview.name = partialDirectiveField(tail, nameKey, kNameLimit);
    preview.definition = partialDirectiveField(tail, definitionKey, kDefinitionLimit);
    preview.reason = partialDirectiveField(tail, reasonKey, kReasonLimit);
    return preview;
}

std::pair<QString, std::optional<AiChatProposal>> AiChatProposal::extract(const QString &reply)
{
    // Takes the first block whatever it holds, so it must run after
    // AiChatFeatureProposal::extract; run before it, it could remove a feature proposal and lose
    // it.
    const QRegularExpressionMatch block = directiveBlockPattern(DirectiveBlockKind::proposal).match(reply);
    if (!block.hasMatch()) {
        return {reply.trimmed(), std::nullopt};
    }
    std::optional<AiChatProposal> found;
    const std::optional<Json> value = directiveBlockJson(block);
    if (value && value->is_object()) {
        try {
            AiChatProposal proposal = fromJson(*value);
            // "John 3:16-21" covers 6 verses and passes, "John 3:16-22" covers 7 and does not. A
            // whole chapter counts as 999 and fails the same test.
            if (!proposal.from.isEmpty() && !proposal.to.isEmpty() && verseSpan(proposal.from) <= kMaxVerses
                && verseSpan(proposal.to) <= kMaxVerses) {
                found = std::move(proposal);
            }
        } catch (const std::exception &) { }
    }
    // The block goes even when its proposal is refused or fromJson threw.
    return {withoutDirectiveBlock(reply, block), found};
}

std::pair<QString, QList<AiChatResource>> AiChatResource::extract(const QString &reply)
{
    return extractDirectiveList<AiChatResource>(
        reply, DirectiveBlockKind::resources, kMaxPerReply, [](const Json &element) -> std::optional<std::pair<AiChatResource, QString>> {
            AiChatResource resource{aiChatText(element, "label"), aiChatText(element, "url")};
            if (resource.url.isEmpty() || resource.label.isEmpty() || !hostAllowed(resource.url)) {
                return std::nullopt;
            }
            // Copied before the resource is moved from in the next line. Addresses are compared as
            // exact text, so two that differ by a final slash both stay.
            QString key = resource.url;
            return std::pair{std::move(resource), std::move(key)};
        });
}

std::pair<QString, QList<AiChatConfessionCite>> AiChatConfessionCite::extract(const QString &reply)
{
    return extractDirectiveList<AiChatConfessionCite>(reply, DirectiveBlockKind::confessions, kMaxPerReply,
        [](const Json &element) -> std::optional<std::pair<AiChatConfessionCite, QString>> {
            AiChatConfessionCite cite{aiChatText(element, "doc").toLower(), aiChatText(element, "section"), aiChatText(element, "label")};
            // The document id was lowered before this test, so a reply may write it in any case.
            if (!isDocumentId(cite.documentId) || cite.sectionId.isEmpty() || cite.label.isEmpty()) {
                return std::nullopt;
            }
            // The label is not part of the key: two citations of one section under different
            // labels give one entry, the first.
            QString key = cite.documentId + QStringLiteral("::") + cite.sectionId;
            return std::pair{std::move(cite), std::move(key)};
        });
}

std::pair<QString, std::optional<AssistantPositions>> AssistantPositions::extract(const QString &reply)
{
    const QRegularExpressionMatch block = directiveBlockPattern(DirectiveBlockKind::positions).match(reply);
    if (!block.hasMatch()) {
        return {reply.trimmed(), std::nullopt};
    }
    std::optional<AssistantPositions> found;
    const std::optional<Json> value = directiveBlockJson(block);
    if (value && value->is_object() && JsonRead::memberOrNull(*value, "positions").is_array()) {
        try {
            AssistantPositions positions;
            for (const Json &element : value->at("positions")) {
                if (!element.is_object()) {
                    continue;
                }
                // An element with a member that makes fromJson throw discards the whole offer, as
                // the exception leaves the loop with `found` still empty.
                AssistantPosition position = AssistantPosition::fromJson(element);
                if (!position.label.isEmpty() && positions.positions.size() < kMaxPositions) {
                    positions.positions.append(std::move(position));
                }
            }
            // Too few labelled positions make no offer at all, and the question is then not even
            // read.
            if (positions.positions.size() >= kMinPositions) {
                positions.question = aiChatText(*value, "question");
                found = std::move(positions);
            }
        } catch (const std::exception &) { }
    }
    // Reached on refusal and on error alike, so the block never stays in the text.
    return {withoutDirectiveBlock(reply, block), found};
}

QString stripAssistantDirectives(const QString &text, bool streaming)
{
    // The closing name need not equal the opening one: "[[QUIZ]] ... [[/PROPOSAL]]" is removed as
    // one block.
    static const QRegularExpression complete(QStringLiteral("\\[\\[(?:RESOURCES|CONFESSIONS|PROPOSAL|POSITIONS|QUIZ)\\]\\].*?\\[\\[/"
                                                            "(?:RESOURCES|CONFESSIONS|PROPOSAL|POSITIONS|QUIZ)\\]\\]"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression unclosed(
        QStringLiteral("\\[\\[(?:RESOURCES|CONFESSIONS|PROPOSAL|POSITIONS|QUIZ)\\]\\].*"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression stray(QStringLiteral("\\[\\[/?(?:RESOURCES|CONFESSIONS|PROPOSAL|POSITIONS|QUIZ)\\]\\]"));
    // `\z`: the very end of the text, never before a last line break.
    static const QRegularExpression writing(QStringLiteral("\\[\\[[A-Z/]*\\z"));

    QString cleaned = text;
    // Every marker begins with "[[": the panel cleans each streamed prefix, which mostly
    // holds none.
    if (cleaned.contains(u"[[")) {
        // Complete blocks must go first. The step after this cuts from an opening marker to the
        // end of the text, and would otherwise drop the prose behind a finished block.
        cleaned.remove(complete);
        const QRegularExpressionMatch open = unclosed.match(cleaned);
        if (open.hasMatch()) {
            // Nothing tells where an unclosed block was meant to end, so everything from its
            // marker on goes.
            cleaned.truncate(open.capturedStart(0));
        }
        // Only closing markers can be left by now, since the text was cut at the first opening
        // one.
        cleaned.remove(stray);
    }
    cleaned = withoutCitationRuns(cleaned);
    // While streaming, a marker may be half written at the end: "Grace [[PROP" shows as "Grace".
    // In a finished text such an ending is kept as written.
    if (streaming && cleaned.contains(u"[[")) {
        cleaned.remove(writing);
    }
    return cleaned.trimmed();
}

AiChatResult finalizeAssistantReply(const QString &raw)
{
    AiChatResult result;
    // Must be first, because it picks its block by kind while AiChatProposal::extract takes
    // whichever PROPOSAL block comes first. An exception from it leaves this function, so no
    // result is returned.
    auto [afterFeature, featureProposal] = AiChatFeatureProposal::extract(raw);
    auto [afterProposal, proposal] = AiChatProposal::extract(afterFeature);
    auto [afterResources, resources] = AiChatResource::extract(afterProposal);
    auto [afterConfessions, confessions] = AiChatConfessionCite::extract(afterResources);
    auto [afterPositions, positions] = AssistantPositions::extract(afterConfessions);
    result.featureProposal = std::move(featureProposal);
    result.proposal = std::move(proposal);
    result.resources = std::move(resources);
    result.confessions = std::move(confessions);
    result.positions = std::move(positions);
    // Runs last, on what the extractions left: second blocks of a kind, QUIZ blocks, single
    // markers and citations. Run earlier, it would remove the blocks before they could be read.
    result.text = stripAssistantDirectives(afterPositions);
    return result;
}
