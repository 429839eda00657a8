#pragma once

#include "features/insights/domain/insights_scope.h"
#include "features/insights/domain/verse_landscape.h"
#include "shared/widgets/insights_card.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class ElidedTextLabel;
class InsightsProviders;
class InsightsTextButton;
class LocationNavigator;
class PressableRow;
class QLabel;
class VerseCommentaryExpansion;

// A verse's tag as a pill: "Most commented" in the primary colour, "Hidden gem" in the
// secondary text colour, outline at 0.7.
class _TagChip : public QWidget
{
    Q_OBJECT

public:
    explicit _TagChip(VerseTag tag, QWidget *parent = nullptr);

    VerseTag tag() const { return m_tag; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont chipFont() const;

    VerseTag m_tag;
    QString m_text;
};

// One verse of the list: reference, tag, its text in the reader's translation, its topics
// as the provenance bar and legend, its commentators' centuries; open, its commentary and
// "Open 3:16 in the reader".
class VerseLandscapeRow : public QWidget
{
    Q_OBJECT

public:
    VerseLandscapeRow(InsightsProviders *providers, const VerseHighlight &highlight, const QString &bookId, const QString &translationId,
        bool expanded, std::function<void()> onTap, std::function<void()> onOpen, AppRouter *router = nullptr, QWidget *parent = nullptr);

    const VerseHighlight &highlight() const { return m_highlight; }
    bool expanded() const { return m_expanded; }
    PressableRow *pressable() const { return m_pressable; }
    _TagChip *tagChip() const { return m_chip; }
    // The verse text as given (empty until read, and when it cannot be).
    QString verseText() const { return m_text; }
    QStringList legendTexts() const { return m_legend; }
    VerseCommentaryExpansion *expansion() const { return m_expansion; }
    InsightsTextButton *openButton() const { return m_open; }

private:
    void showText(const QString &text);

    VerseHighlight m_highlight;
    bool m_expanded;
    PressableRow *m_pressable = nullptr;
    _TagChip *m_chip = nullptr;
    ElidedTextLabel *m_textLabel = nullptr;
    QWidget *m_textGap = nullptr;
    QString m_text;
    QStringList m_legend;
    VerseCommentaryExpansion *m_expansion = nullptr;
    InsightsTextButton *m_open = nullptr;
};

// "Verses to Study": the scope's verses that topics tie and commentators discuss, ranked,
// a few at first and more on request; one row open at a time.
class VerseLandscapeCard : public InsightsCard
{
    Q_OBJECT

public:
    static inline const QString kUnavailable = QStringLiteral("Verse index unavailable.");
    static inline const QString kNothing = QStringLiteral("No topic links or commentary are indexed for this scope yet.");

    // `router` null: the router that shows the card, which also opens the reader.
    VerseLandscapeCard(InsightsProviders *providers, const InsightsScope &scope, const QString &scopeLabel, const QString &translationId,
        AppRouter *router = nullptr, LocationNavigator *navigator = nullptr, QWidget *parent = nullptr);

    std::optional<QString> noteText() const;
    const QList<VerseLandscapeRow *> &rows() const { return m_rows; }
    QStringList buttonTexts() const;
    InsightsTextButton *button(const QString &text) const;
    QString countLine() const { return m_plan.countLine; }
    QString legend() const { return m_plan.legend; }
    std::optional<QString> expandedKey() const { return m_expandedKey; }
    // The whole book or a chapter of it: the shown count and the open row start again when
    // the scope changes.
    void setScope(const InsightsScope &scope, const QString &scopeLabel);

private:
    void rebuild();
    void openInReader(const VerseHighlight &highlight);

    InsightsProviders *m_providers;
    InsightsScope m_scope;
    QString m_scopeLabel;
    QString m_translationId;
    QPointer<AppRouter> m_router;
    LocationNavigator *m_navigator;
    std::optional<int> m_shownOverride;
    std::optional<QString> m_expandedKey;
    VerseLandscapeListPlan m_plan;
    QList<VerseLandscapeRow *> m_rows;
    QList<InsightsTextButton *> m_buttons;
};
