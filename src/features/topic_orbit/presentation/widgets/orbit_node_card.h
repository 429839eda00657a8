#pragma once

#include "features/topic_orbit/application/orbit_card_content.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_relation.h"
#include "shared/widgets/painted_pressable.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AppRouter;
class BibleStudyStore;
class BibleTextSource;
class ElidedTextLabel;
class QVBoxLayout;

// A verse's text under its card: blank (a 6-px gap) while it loads, when it fails or is
// empty, else at most five lines cut with an ellipsis. It loads again only when the
// reference or the translation changes, and a load that finishes after that, or after the
// view is gone, is dropped.
class OrbitVerseText : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGap = 6;

    // Without a translation the built-in KJV is read; without a source, the app's.
    OrbitVerseText(const OrbitVersePayload &payload, const std::optional<QString> &translationId, BibleTextSource *source = nullptr,
        QWidget *parent = nullptr);

    void setInputs(const OrbitVersePayload &payload, const std::optional<QString> &translationId);
    // The text shown; empty while the gap shows.
    QString text() const;
    // Loads started so far.
    int loadsStarted() const { return m_loads; }

private:
    friend struct OrbitVerseTextLoad;
    void finishLoad(quint64 generation, const QString &text);

    BibleTextSource *m_source;
    QString m_reference;
    QString m_translation;
    quint64 m_generation = 0;
    int m_loads = 0;
    ElidedTextLabel *m_label;
};

// "From <label>" over the link's label, in the node stepped from's colour: the strip that
// opens a card reached by stepping from a neighbour.
class OrbitRelationLine : public QWidget
{
    Q_OBJECT

public:
    explicit OrbitRelationLine(const OrbitRelation &relation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
};

// The outlined pill of a card's action, in the primary colour.
class OrbitCardActionButton : public PaintedPressable
{
    Q_OBJECT

public:
    OrbitCardActionButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_pressed = false;
};

struct OrbitNodeCardDeps
{
    // Default: the app's.
    BibleStudyStore *study = nullptr;
    BibleTextSource *text = nullptr;
    // Default: the router the card is shown by.
    AppRouter *router = nullptr;
};

// The card under a map for its selected node: the relation line when given, the kind in
// its colour, the title and lines of the node's payload, the footnote and the one action
// that fits (open the topic, read the letter, play the hymn, read the passage in the
// Bible, follow an information node's route). A topic's name and description follow the
// study store.
class OrbitNodeCard : public QWidget
{
    Q_OBJECT

public:
    using Deps = OrbitNodeCardDeps;

    OrbitNodeCard(const OrbitNode &node, const std::optional<QString> &translationId, bool centre,
        const std::optional<QString> &footnote, const std::optional<OrbitRelation> &relation, Deps deps = {}, QWidget *parent = nullptr);

    const OrbitCardContent &content() const { return m_content; }
    OrbitCardActionButton *actionButton() const { return m_action; }
    OrbitVerseText *verseText() const { return m_verse; }
    // The title and lines as shown, in order (tests, screen readers).
    QStringList shownTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void runAction();
    AppRouter *router() const;

    OrbitNode m_node;
    std::optional<QString> m_translation;
    bool m_centre;
    std::optional<QString> m_footnote;
    std::optional<OrbitRelation> m_relation;
    Deps m_deps;
    OrbitCardContent m_content;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    QPointer<OrbitVerseText> m_verse;
    OrbitCardActionButton *m_action = nullptr;
};
