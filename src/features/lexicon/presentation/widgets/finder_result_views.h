#pragma once

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "shared/widgets/painted_pressable.h"

#include <QScrollArea>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

using FinderOpen = std::function<void(const QString &strongId)>;

// One lemma of the word finder's results: who it is (title, subtitle, "say …", its usage)
// beside the original word, its id and count, and in English results how often the
// searched word renders it. A tap opens it.
class FinderResultRow : public PaintedPressable
{
    Q_OBJECT

public:
    struct Inputs
    {
        FinderLemma lemma;
        std::optional<QString> label;
        std::optional<QString> usage;
        std::optional<int> count;
        std::optional<QString> word;
        std::function<void()> onTap;
    };

    static constexpr int kOriginalWidth = 132;

    explicit FinderResultRow(Inputs inputs, QWidget *parent = nullptr);

    const FinderLemma &lemma() const { return m_lemma; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *originalLabel() const { return m_original; }
    // Null without a "rendered" line.
    QLabel *renderedLabel() const { return m_rendered; }
    // The texts shown, top to bottom, for tests.
    QStringList shownTexts() const;

    // The written label and usage of a lemma: the copy's, else (without any copy entry)
    // the index's usage line.
    static std::optional<QString> labelFor(const QString &strongId, const LexemeCopy &copy);
    static std::optional<QString> usageFor(const QString &strongId, const LexemeCopy &copy, const LexemeIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FinderLemma m_lemma;
    QLabel *m_title = nullptr;
    QLabel *m_original = nullptr;
    QLabel *m_rendered = nullptr;
};

// The English mode's results: the headline, then the Greek, Hebrew and rare sections; or
// the empty view with its translation hint.
class FinderEnglishView : public QScrollArea
{
    Q_OBJECT

public:
    FinderEnglishView(
        const FinderEnglishResult &result, const LexemeIndex &index, const LexemeCopy &copy, FinderOpen onOpen, QWidget *parent = nullptr);

    const QList<FinderResultRow *> &rows() const { return m_rows; }
    // Section headings as shown (upper case), for tests.
    const QStringList &headings() const { return m_headings; }

private:
    QList<FinderResultRow *> m_rows;
    QStringList m_headings;
};

// The Greek / Hebrew mode's results: the reassurance card while nothing is typed, the
// offer to search Latin text in English, else "Nothing matches …"; then the hits.
class FinderOriginalView : public QScrollArea
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString query;
        QList<FinderLemma> hits;
        const LexemeIndex *index = nullptr;
        const LexemeCopy *copy = nullptr;
        // None: no offer.
        std::function<void()> onSwitchToEnglish;
        FinderOpen onOpen;
    };

    explicit FinderOriginalView(Inputs inputs, QWidget *parent = nullptr);

    const QList<FinderResultRow *> &rows() const { return m_rows; }
    bool showsReassurance() const { return m_reassurance; }
    // Null without the offer.
    QAbstractButton *englishButton() const { return m_english; }
    // The not-found line; empty when not shown.
    QString nothingLine() const { return m_nothing; }

private:
    QList<FinderResultRow *> m_rows;
    bool m_reassurance = false;
    QAbstractButton *m_english = nullptr;
    QString m_nothing;
};
