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

    LexiconDepth depth() const { return m_depth; }
    // The stored measure at depth scholar; per thousand at depth reader.
    LexemeMeasure measure() const { return m_depth == LexiconDepth::scholar ? m_measure : LexemeMeasure::ratePerThousand; }
    const std::optional<QString> &bookFilter() const { return m_bookFilter; }
    const std::optional<QString> &cellFilter() const { return m_cellFilter; }
    const std::optional<QString> &renderingFilter() const { return m_renderingFilter; }
    const QStringList &pinned() const { return m_pinned; }
    bool pinsEdited() const { return m_pinsEdited; }
    int concordanceWindow() const { return m_concordanceWindow; }

    static QString nameOf(LexiconDepth depth);
    static QString nameOf(LexemeMeasure measure);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    void read();
    void resetConcordanceWindow() { m_concordanceWindow = kConcordanceWindow; }

    PreferenceStore *m_prefs;
    bool m_initialized = false;
    LexiconDepth m_depth = LexiconDepth::scholar;
    LexemeMeasure m_measure = LexemeMeasure::ratePerThousand;
    std::optional<QString> m_bookFilter;
    std::optional<QString> m_cellFilter;
    std::optional<QString> m_renderingFilter;
    QStringList m_pinned;
    bool m_pinsEdited = false;
    int m_concordanceWindow = kConcordanceWindow;
};
