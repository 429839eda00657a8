/*
 * Keeps the picks of a reference comparison and turns references, citations, words and topics into
 * the texts, icon names, colours and routes a view shows. JournalRefsSelection is the one type
 * here with changing state: its mode, selecting flag and picked keys move together, so no pick
 * outlives the end of selecting or a change of mode. The free functions work from their arguments
 * alone. Citations, words and topics arrive already resolved, and a missing match leaves out a
 * text part or the route instead of failing.
 */
#include "features/journal/application/journal_references_rules.h"

#include "models/letters/letter_author_slug.h"

#include <QStringList>
#include <QUrl>

namespace {

// Encodes the id so that it stays one path segment: "a/b" becomes "a%2Fb" and adds no level to the
// route. Percent-encoded text is pure ASCII, so reading it as Latin-1 loses nothing.
QString journalRulesSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace

void JournalRefsSelection::_toggleSelecting()
{
    _selecting = !_selecting;
    if (!_selecting) {
        _picked.clear();
    }
}

// The removal is tried first, so a picked reference can still be unpicked when six are picked. A
// seventh pick is ignored without a signal to the caller.
void JournalRefsSelection::_togglePick(const JournalReference &reference)
{
    const QString key = reference.key();
    if (_picked.contains(key)) {
        _picked.remove(key);
    } else if (_picked.size() < kJournalRefsMaxPicks) {
        _picked.insert(key);
    }
}

void JournalRefsSelection::_selectAllOrClear(const QList<JournalReference> &references)
{
    // Must be asked before the picks are emptied, because _allSelected reads them.
    const bool clear = _allSelected(references);
    _picked.clear();
    if (clear) {
        return;
    }
    // Earlier picks are replaced, not added to: with ten references and only the eighth picked,
    // the result is the first six, without the eighth.
    for (qsizetype i = 0; i < references.size() && i < kJournalRefsMaxPicks; ++i) {
        _picked.insert(references[i].key());
    }
}

void JournalRefsSelection::_setMode(JournalRefsMode mode)
{
    _mode = mode;
    _selecting = false;
    _picked.clear();
}

// Six picks out of ten count as all, since no more can be added, and so do three out of three. An
// empty list counts as all selected too (0 >= 0). Only the sizes are compared, not the keys.
bool JournalRefsSelection::_allSelected(const QList<JournalReference> &references) const
{
    return _picked.size() >= kJournalRefsMaxPicks || _picked.size() >= references.size();
}

QList<JournalReference> JournalRefsSelection::_selectedRefs(const QList<JournalReference> &references) const
{
    // Walks the list instead of the set, because a QSet has no dependable order. A picked key that
    // no reference in the list has any more is left out.
    QList<JournalReference> selected;
    for (const JournalReference &reference : references) {
        if (_picked.contains(reference.key())) {
            selected.append(reference);
        }
    }
    return selected;
}

bool _canMulti(const QList<JournalReference> &references)
{
    return references.size() >= 2;
}

bool _hasOtherLists(qsizetype citations, qsizetype words, qsizetype topics)
{
    return citations > 0 || words > 0 || topics > 0;
}

bool _canListen(const JournalReference &reference, bool hasRecording)
{
    return hasRecording && reference.timestamp.has_value();
}

// Compares keys, so a reference equal to the main text by key is not weighed against itself, even
// when it is another object.
bool _canWeigh(const JournalReference &reference, const std::optional<JournalReference> &main)
{
    return main.has_value() && main->key() != reference.key();
}

// Stricter than _canMulti: the same minimum of two, but in the passages mode alone, as picks are
// keys of references.
bool journalRefsCanSelect(qsizetype referenceCount, JournalRefsMode mode)
{
    return referenceCount >= 2 && mode == JournalRefsMode::passages;
}

PassageRef _passage(const JournalReference &reference)
{
    return PassageRef{reference.bookId, reference.bookName(), reference.chapter, reference.verseStart, reference.verseEnd};
}

std::optional<QString> journalRefKindLabel(ReferenceKind kind)
{
    // The switches over kinds have no default branch, so a compiler can warn when a new enumerator
    // is left unhandled; the value after the switch serves as the fallback.
    switch (kind) {
    case ReferenceKind::quoted:
        return QStringLiteral("Speaker quoted");
    case ReferenceKind::referenced:
        return QStringLiteral("Speaker referenced");
    case ReferenceKind::turnTo:
        return QStringLiteral("Turn to");
    case ReferenceKind::suggested:
        return QStringLiteral("Study Assistant suggested");
    case ReferenceKind::other:
        break;
    }
    return std::nullopt;
}

Color journalRefKindColor(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::quoted:
        return Color::rgb(0xFB923C);
    case ReferenceKind::turnTo:
        return Color::rgb(0x6FCF97);
    case ReferenceKind::suggested:
        return Color::rgb(0xC4A0FF);
    // `referenced` shares the fallback colour with `other`, though its label and icon are its own.
    case ReferenceKind::referenced:
    case ReferenceKind::other:
        break;
    }
    return Color::rgb(0xFCD34D);
}

QString journalRefKindIcon(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::quoted:
        return QStringLiteral("format_quote");
    case ReferenceKind::referenced:
        return QStringLiteral("bookmark_border");
    case ReferenceKind::turnTo:
        return QStringLiteral("auto_stories");
    case ReferenceKind::suggested:
        return QStringLiteral("lightbulb_outline");
    case ReferenceKind::other:
        break;
    }
    return QStringLiteral("book");
}

QString journalRefsCountText(bool selecting, int picked, qsizetype referenceCount)
{
    if (selecting) {
        return QString::number(picked) + QStringLiteral(" selected");
    }
    return QString::number(referenceCount) + QStringLiteral(" references");
}

QString journalRefsSelectAllText(bool allSelected)
{
    return allSelected ? QStringLiteral("Clear") : QStringLiteral("Select all");
}

QString journalRefsSelectText(bool selecting)
{
    return selecting ? QStringLiteral("Done") : QStringLiteral("Select");
}

QList<JournalRefsPill> journalRefsPills(qsizetype references, qsizetype citations, qsizetype words, qsizetype topics)
{
    // The passages pill is there even at a count of zero, so the list is never empty. Counts of 5,
    // 0, 2 and 0 give "Passages" with 5 and "Lexicon" with 2.
    QList<JournalRefsPill> pills{{JournalRefsMode::passages, QStringLiteral("Passages"), references}};
    if (citations > 0) {
        pills.append({JournalRefsMode::theologians, QStringLiteral("Theologians"), citations});
    }
    if (words > 0) {
        pills.append({JournalRefsMode::words, QStringLiteral("Lexicon"), words});
    }
    if (topics > 0) {
        pills.append({JournalRefsMode::topics, QStringLiteral("Topics"), topics});
    }
    return pills;
}

std::optional<QString> journalAnalyzeAllTitle(qsizetype referenceCount)
{
    if (referenceCount < 2) {
        return std::nullopt;
    }
    // The title follows the pick limit: 1 reference gives none, 6 give "Analyze all 6 references
    // together" and 7 give the request to select. The 6 in that text is written out, so it has to
    // change along with kJournalRefsMaxPicks.
    if (referenceCount > kJournalRefsMaxPicks) {
        return QStringLiteral("Select up to 6 to compare");
    }
    return QStringLiteral("Analyze all ") + QString::number(referenceCount) + QStringLiteral(" references together");
}

QString journalRefsBarHint(int picked)
{
    return picked >= 2 ? QStringLiteral("Ready to compare") : QStringLiteral("Choose 2–6 references");
}

QString journalCitationIcon(CitationKind kind)
{
    switch (kind) {
    case CitationKind::letter:
        return QStringLiteral("mail_outline");
    case CitationKind::book:
    case CitationKind::commentary:
        return QStringLiteral("menu_book");
    case CitationKind::sermon:
        return QStringLiteral("record_voice_over");
    case CitationKind::confession:
        return QStringLiteral("shield_outlined");
    case CitationKind::quote:
        return QStringLiteral("format_quote");
    case CitationKind::other:
        break;
    }
    return QStringLiteral("history_edu");
}

QString journalCitationLinkLabel(CitationLinkKind kind)
{
    switch (kind) {
    case CitationLinkKind::letter:
        return QStringLiteral("Read in Letters");
    case CitationLinkKind::author:
        return QStringLiteral("More from this author in Letters");
    case CitationLinkKind::none:
        break;
    }
    return {};
}

QString journalCitationTitle(const JournalCitation &citation)
{
    const QString moment = citation.timestampLabel();
    return moment.isEmpty() ? citation.displayTitle() : citation.displayTitle() + QStringLiteral("  ·  ") + moment;
}

std::optional<QString> journalCitationRoute(const CitationLink &link)
{
    // Both routes read the letter, so this test comes before the kind is looked at; a link of kind
    // `letter` without a letter gives no route.
    if (!link.letter) {
        return std::nullopt;
    }
    switch (link.kind) {
    case CitationLinkKind::letter:
        return QStringLiteral("/letters/") + journalRulesSegment(link.letter->id);
    case CitationLinkKind::author:
        // The author route is built from the matched letter's author, not from the author's name
        // as the citation spells it.
        return QStringLiteral("/letters/author/") + journalRulesSegment(letterAuthorSlug(link.letter->author));
    case CitationLinkKind::none:
        break;
    }
    return std::nullopt;
}

QString journalLanguageLabel(LexemeLanguage language)
{
    switch (language) {
    case LexemeLanguage::greek:
        return QStringLiteral("Greek");
    case LexemeLanguage::hebrew:
        return QStringLiteral("Hebrew");
    case LexemeLanguage::aramaic:
        return QStringLiteral("Aramaic");
    case LexemeLanguage::unknown:
        break;
    }
    return {};
}

QString journalWordTitle(const ResolvedJournalLexeme &word)
{
    return word.lemma ? word.lemma->lemma : word.lexeme.word;
}

QString journalWordSubtitle(const ResolvedJournalLexeme &word)
{
    QStringList parts;
    // With a lemma the title shows the lemma form, so the subtitle opens with the transliteration
    // or, if that is empty, the sermon's own word. Without a lemma that word is already the title
    // and is not repeated here.
    if (word.lemma) {
        parts.append(word.lemma->translit.isEmpty() ? word.lexeme.word : word.lemma->translit);
    }
    const QString language = journalLanguageLabel(word.lexeme.language);
    if (!language.isEmpty()) {
        parts.append(language);
    }
    if (!word.lexeme.ref.isEmpty()) {
        parts.append(word.lexeme.ref);
    }
    const QString moment = word.lexeme.timestampLabel();
    if (!moment.isEmpty()) {
        parts.append(moment);
    }
    return parts.join(QStringLiteral(" · "));
}

QString journalTopicSubtitle(const ResolvedJournalTopic &topic)
{
    QStringList parts;
    // A match that differs only in case would repeat the title: "Grace" against "grace" adds
    // nothing, while "Grace of God" is shown.
    if (topic.match && topic.match->name.toLower() != topic.topic.topic.toLower()) {
        parts.append(topic.match->name);
    }
    const QString moment = topic.topic.timestampLabel();
    if (!moment.isEmpty()) {
        parts.append(moment);
    }
    return parts.join(QStringLiteral(" · "));
}
