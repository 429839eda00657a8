#pragma once

// A King James text source for the heatmap lens whose index load a test steers: it passes
// to the generated KJV, holds until released, or fails; it counts every load it is asked for.

#include "generated_kjv_text.h"
#include "services/bible/bible_text_source.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <optional>

namespace AnalyticsGraph {

class HeatmapKjvText final : public BibleTextSource
{
public:
    enum class Mode { pass, hold, fail };

    explicit HeatmapKjvText(TestSupport::GeneratedKjvText &kjv, Mode mode = Mode::pass)
        : mode(mode)
        , m_kjv(kjv)
    { }

    Task<> loadBibleData(QString translationId) override
    {
        ++loads;
        if (mode == Mode::fail) {
            throw StateError(QStringLiteral("Unable to read ") + translationId);
        }
        if (mode == Mode::hold) {
            m_held.emplace();
            const SharedFuture<void> released = m_held->future();
            co_await released;
        }
        co_await m_kjv.text.loadBibleData(translationId);
        m_loaded = true;
    }
    // Lets a held load go on to the generated index.
    void release()
    {
        if (m_held) {
            std::optional<Promise<void>> held = std::move(m_held);
            m_held.reset();
            held->setValue();
        }
    }
    bool isBibleLoaded(const QString &id) const override { return m_loaded && m_kjv.text.isBibleLoaded(id); }
    const BibleIndex &getBibleIndex(const QString &id) const override
    {
        if (!m_loaded) {
            throw StateError(QStringLiteral("Bible index not loaded for ") + id);
        }
        return m_kjv.text.getBibleIndex(id);
    }
    bool translationHasBook(const QString &book, const QString &id) const override { return m_kjv.text.translationHasBook(book, id); }
    Task<QList<BibleVerseData>> getChapterVerses(QString book, int chapter, QString id) override
    {
        return m_kjv.text.getChapterVerses(book, chapter, id);
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &book, int chapter, const QString &id) const override
    {
        return m_kjv.text.getChapterVersesSync(book, chapter, id);
    }

    Mode mode;
    int loads = 0;

private:
    TestSupport::GeneratedKjvText &m_kjv;
    std::optional<Promise<void>> m_held;
    bool m_loaded = false;
};

} // namespace AnalyticsGraph
