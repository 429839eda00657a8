#include "features/lexicon/data/lexeme_index.h"

#include "services/asset_packs/asset_packs.h"
#include "utils/background.h"
#include "utils/errors.h"

#include <cmath>

namespace {

// Any value as text: strings as they are, other values in their JSON form.
QString asText(const JsonTable &value)
{
    return value.is_string() ? qs(value.get<std::string>()) : qs(value.dump());
}

std::optional<int> truncated(const JsonTable &value)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    return int(std::trunc(value.get<double>()));
}

} // namespace

const LexemeRecord *LexemeCorpus::record(const QString &strong) const
{
    const auto it = lemmas.constFind(strong);
    return it == lemmas.constEnd() ? nullptr : &it.value();
}

const LexemeCorpus *LexemeIndex::corpusFor(const QString &strong) const
{
    return strong.startsWith(QLatin1Char('H')) ? hebrew() : greek();
}

const LexemeRecord *LexemeIndex::record(const QString &strong) const
{
    const LexemeCorpus *corpus = corpusFor(strong);
    return corpus ? corpus->record(strong) : nullptr;
}

const LexemeCorpus *LexemeIndex::greek() const
{
    const auto it = m_corpora.constFind(QStringLiteral("TAGNT"));
    return it == m_corpora.constEnd() ? nullptr : &it.value();
}

const LexemeCorpus *LexemeIndex::hebrew() const
{
    const auto it = m_corpora.constFind(QStringLiteral("TAHOT"));
    return it == m_corpora.constEnd() ? nullptr : &it.value();
}

std::optional<LexemeRecord> LexemeIndex::parseRecord(const QString &strong, const JsonTable &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    LexemeRecord record;
    record.strong = strong;
    int sum = 0;
    if (const auto b = value.find("b"); b != value.end() && b->is_object()) {
        for (auto it = b->begin(); it != b->end(); ++it) {
            const std::optional<int> count = truncated(*it);
            if (count && *count > 0) {
                record.byBook.insert(qs(it.key()), *count);
                sum += *count;
            }
        }
    }
    if (const auto f = value.find("f"); f != value.end() && f->is_array()) {
        for (const JsonTable &form : *f) {
            if (form.is_array() && form.size() >= 2) {
                record.forms.append(asText(form[0]));
            }
        }
    }
    const auto n = value.find("n");
    record.count = n != value.end() && n->is_number() ? *truncated(*n) : sum;
    const auto v = value.find("v");
    record.verseCount = v != value.end() && v->is_number() ? *truncated(*v) : record.count;
    return record;
}

LexemeIndex LexemeIndex::parse(const QByteArray &utf8)
{
    JsonTable document;
    try {
        document = parseJsonTable(utf8);
    } catch (const FormatError &) {
        // Valid JSON that is not an object is the wrong shape, not a failed read.
        if (!JsonTable::accept(utf8.toStdString())) {
            throw;
        }
        return LexemeIndex();
    }
    LexemeIndex index;
    const auto corpora = document.find("corpora");
    if (corpora == document.end() || !corpora->is_object()) {
        return index;
    }
    for (auto it = corpora->begin(); it != corpora->end(); ++it) {
        if (!it->is_object()) {
            continue;
        }
        LexemeCorpus corpus;
        corpus.id = qs(it.key());
        int sum = 0;
        if (const auto books = it->find("books"); books != it->end() && books->is_object()) {
            for (auto book = books->begin(); book != books->end(); ++book) {
                if (const std::optional<int> words = truncated(*book)) {
                    corpus.books.insert(qs(book.key()), *words);
                    sum += *words;
                }
            }
        }
        if (const auto order = it->find("order"); order != it->end() && order->is_array()) {
            for (const JsonTable &book : *order) {
                corpus.order.append(asText(book));
            }
        }
        if (const auto lemmas = it->find("lemmas"); lemmas != it->end() && lemmas->is_object()) {
            corpus.lemmas.reserve(qsizetype(lemmas->size()));
            for (auto lemma = lemmas->begin(); lemma != lemmas->end(); ++lemma) {
                if (std::optional<LexemeRecord> record = parseRecord(qs(lemma.key()), *lemma)) {
                    corpus.lemmas.insert(record->strong, std::move(*record));
                }
            }
        }
        const auto total = it->find("totalWords");
        corpus.totalWords = total != it->end() && total->is_number() ? *truncated(*total) : sum;
        index.m_corpora.insert(corpus.id, std::move(corpus));
    }
    return index;
}

QCoro::Task<std::shared_ptr<const LexemeIndex>> LexemeIndex::load()
{
    static LexemeIndexLoader process;
    auto loading = process.load();
    co_return co_await loading;
}

LexemeIndexLoader::LexemeIndexLoader(const AssetSource *assets)
    : m_assets(assets)
{ }

QCoro::Task<std::shared_ptr<const LexemeIndex>> LexemeIndexLoader::load()
{
    if (!m_slot) {
        m_slot = share(read());
    }
    const SharedFuture<std::shared_ptr<const LexemeIndex>> slot = *m_slot;
    std::shared_ptr<const LexemeIndex> index = co_await slot;
    if (!index) {
        // The next call reads again; this one answers the empty index.
        if (m_slot && m_slot->state() == slot.state()) {
            m_slot.reset();
        }
        co_return std::make_shared<const LexemeIndex>();
    }
    co_return index;
}

QCoro::Task<std::shared_ptr<const LexemeIndex>> LexemeIndexLoader::read()
{
    try {
        auto reading = AssetPacks::loadString(LexemeIndex::kAssetPath, m_assets);
        const QString text = co_await reading;
        std::function<std::shared_ptr<const LexemeIndex>()> parse
            = [utf8 = text.toUtf8()] { return std::make_shared<const LexemeIndex>(LexemeIndex::parse(utf8)); };
        auto work = runInBackground(std::move(parse));
        co_return co_await work;
    } catch (const std::exception &) {
        co_return std::shared_ptr<const LexemeIndex>();
    }
}
