#pragma once

#include "features/lexicon/domain/lexeme_measure.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class PreferenceStore;

// How much of a word the lexicon page shows.
enum class LexiconDepth { reader, scholar };

// The lexicon page's settings and concordance filters between builds. Depth and measure
// are kept per user ("lexicon_depth", "lexicon_measure", by their names); filters, pins
// and the concordance window live in memory and are reset for each word. One lives in
// the provider container; it notifies on every change.
class LexiconViewState : public QObject
{
    Q_OBJECT

public:
    static constexpr int kConcordanceWindow = 15;
    static constexpr int kMaxPinned = 4;
    static inline const QString kDepthKey = QStringLiteral("lexicon_depth");
    static inline const QString kMeasureKey = QStringLiteral("lexicon_measure");

    // Left out, `prefs` is the app's store, looked up at each use.
    explicit LexiconViewState(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    // Reads the signed-in user's depth and measure once: a stored name selects its value,
    // any other text the default; an absent key leaves the default. Then notifies.
    void initialize();
    // The same read again, from the defaults, for the user signed in now.
    void reload();

    // Clears the filters and pins and the window, without notifying: the page calls it as
    // it opens another word.
    void resetForNewLemma();
    // The concordance shows only that book; the same book again clears the filter.
    void toggleBookFilter(const QString &bookId);
    // Nothing to do without a filter.
    void clearBookFilter();

    // The operations of the page's cards. Each notifies once when it changes something;
    // depth and measure are saved after the listeners were told, the rest stays in memory.
    void setMeasure(LexemeMeasure measure);
    // Leaving depth scholar drops the cell filter, which only the scholar's matrix sets.
    void setDepth(LexiconDepth depth);
    // Notifies even when that rendering is set already: the window still goes back to 15.
    void setRenderingFilter(const QString &rendering);
    void clearRenderingFilter();
    // The key set already drops the filter; another key replaces it.
    void toggleCellFilter(const QString &cellKey);
    void clearCellFilter();
    // Wants 15 rows more while fewer than `available` are wanted; false when none are left.
    bool showMoreConcordance(int available);
    bool isPinned(const QString &strong) const { return m_pinned.contains(strong); }
    // Turns comparing on; pins or unpins the number, refusing a fifth pin without a word.
    void togglePinned(const QString &strong);
    // Turns comparing on and pins `strongs` in their order, without `current`.
    void adoptComparison(const QStringList &strongs, const QString &current);

    LexiconDepth depth() const { return m_depth; }
    // The stored measure at depth scholar; per thousand at depth reader.
    LexemeMeasure measure() const { return m_depth == LexiconDepth::scholar ? m_measure : LexemeMeasure::ratePerThousand; }
    const std::optional<QString> &bookFilter() const { return m_bookFilter; }
    const std::optional<QString> &cellFilter() const { return m_cellFilter; }
    const std::optional<QString> &renderingFilter() const { return m_renderingFilter; }
    QStringList pinned() const { return m_pinned; }
    // The comparison shows the pinned words, not the automatic partners.
    bool comparing() const { return m_comparing; }
    // Concordance rows wanted.
    int concordanceLimit() const { return m_concordanceLimit; }

    static QString nameOf(LexiconDepth depth);
    static QString nameOf(LexemeMeasure measure);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    void read();
    void resetConcordanceWindow() { m_concordanceLimit = kConcordanceWindow; }
    void save(const QString &key, const QString &name);

    PreferenceStore *m_prefs;
    bool m_initialized = false;
    LexiconDepth m_depth = LexiconDepth::scholar;
    LexemeMeasure m_measure = LexemeMeasure::ratePerThousand;
    std::optional<QString> m_bookFilter;
    std::optional<QString> m_cellFilter;
    std::optional<QString> m_renderingFilter;
    QStringList m_pinned;
    bool m_comparing = false;
    int m_concordanceLimit = kConcordanceWindow;
};
