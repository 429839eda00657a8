/*
 * Reads the written copy on lemmas from JSON into a hash keyed by Strong's id and answers
 * questions about an entry's senses. Parsing passes over malformed parts, so one bad entry doesn't
 * cost the others. `load` goes through a single loader shared by all callers.
 */
#include "features/lexicon/data/lexeme_copy.h"

#include <algorithm>

namespace {

QString copyTextAt(const JsonTable &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? QString() : LexiconJson::text(*it);
}

LexemeSense senseOf(const JsonTable &value)
{
    LexemeSense sense;
    sense.gloss = copyTextAt(value, "gloss");
    // Only JSON true: a "true" text or a 1 is no mark.
    const auto primary = value.find("primary");
    // The type test must come first, because `get<bool>` throws on a value that is not a boolean.
    sense.primary = primary != value.end() && primary->is_boolean() && primary->get<bool>();
    if (const JsonTable *refs = LexiconJson::arrayAt(value, "refs")) {
        for (const JsonTable &ref : *refs) {
            sense.refs.append(LexiconJson::text(ref));
        }
    }
    return sense;
}

} // namespace

LexemeCopy parseLexemeCopy(const QByteArray &utf8)
{
    LexemeCopy copy;
    const std::optional<JsonTable> document = LexiconJson::parseDocument(utf8);
    const JsonTable *entries = document ? LexiconJson::objectAt(*document, "entries") : nullptr;
    if (!entries) {
        return copy;
    }
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        if (!it->is_object()) {
            continue;
        }
        LexemeCopyEntry entry;
        if (const JsonTable *senses = LexiconJson::arrayAt(*it, "senses")) {
            for (const JsonTable &sense : *senses) {
                if (sense.is_object()) {
                    entry.senses.append(senseOf(sense));
                }
            }
        }
        entry.label = copyTextAt(*it, "label");
        // The label decides whether an entry exists at all: without one, senses already read are
        // thrown away and `forStrong` returns null for that id.
        if (entry.label.isEmpty()) {
            continue;
        }
        // "provenance" names where the copy came from; nothing shows it.
        entry.usage = copyTextAt(*it, "usage");
        copy.m_entries.insert(qs(it.key()), std::move(entry));
    }
    return copy;
}

bool LexemeCopyEntry::isConflated() const
{
    // No senses gives false, while a single unmarked sense is enough for true.
    return std::any_of(senses.cbegin(), senses.cend(), [](const LexemeSense &sense) { return !sense.primary; });
}

std::optional<LexemeSense> LexemeCopyEntry::primarySense() const
{
    // For senses unmarked, marked, marked this returns the second. When none is marked the first
    // is returned, and `secondarySenses` lists it as well.
    for (const LexemeSense &sense : senses) {
        if (sense.primary) {
            return sense;
        }
    }
    if (senses.isEmpty()) {
        return std::nullopt;
    }
    return senses.first();
}

QList<LexemeSense> LexemeCopyEntry::secondarySenses() const
{
    QList<LexemeSense> secondary;
    for (const LexemeSense &sense : senses) {
        if (!sense.primary) {
            secondary.append(sense);
        }
    }
    return secondary;
}

const LexemeCopyEntry *LexemeCopy::forStrong(const QString &strong) const
{
    const auto it = m_entries.constFind(strong);
    // The pointer leads into this object's hash, so the caller must keep the copy alive while
    // using it.
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

Task<std::shared_ptr<const LexemeCopy>> LexemeCopy::load()
{
    // A function-local static is built on the first call and then reused, so later calls reach the
    // same loader.
    static LexemeCopyLoader process;
    auto loading = process.load();
    co_return co_await loading;
}
