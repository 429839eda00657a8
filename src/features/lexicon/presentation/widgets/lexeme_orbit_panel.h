#pragma once

#include "features/lexicon/application/lexeme_orbit_provider.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OrbitMapStack;
class QLabel;
class QVBoxLayout;
class TranslationStore;

// What the orbit panel reads; every field defaults to the app's.
struct LexemeOrbitPanelDeps
{
    // The word's value: the given id's from the provider, else the selected word's.
    // Called again on `changed` of the sources below.
    std::function<std::shared_ptr<const LexemeOrbitValue>()> value;
    // Watched for a new value to ask for; either may be null.
    QObject *valueChanges = nullptr;
    TranslationStore *translations = nullptr;

    // These deps with the app's in place of those left empty, for the given word (absent:
    // the word selected in the lexicon).
    static LexemeOrbitPanelDeps resolved(LexemeOrbitPanelDeps deps, const std::optional<QString> &strongId);
};

// One word as an orbit map: its top renderings with the verses behind them, words its Bible
// calls by the same name and words near it, with the legend, the trail of visited nodes and
// the focused node's card (the map stack). On the lexeme page the map is 420 high; embedded
// elsewhere it is 320 high and ends with "Open in Lexicon". A new graph object brings the
// focus back to the root. Hosts key it "connections-map-" + id (or "page").
class LexemeOrbitPanel : public QWidget
{
    Q_OBJECT

public:
    using Deps = LexemeOrbitPanelDeps;

    static inline constexpr int kPageMapHeight = 420;
    static inline constexpr int kEmbeddedMapHeight = 320;

    // `strongId` absent: the word selected in the lexicon (the lexeme page's own).
    LexemeOrbitPanel(std::optional<QString> strongId, bool embedded, Deps deps = {}, QWidget *parent = nullptr);
    ~LexemeOrbitPanel() override;

    static QString failedText() { return QStringLiteral("The word map could not be built."); }
    static QString emptyText() { return QStringLiteral("Nothing to map for this word yet."); }
    static QString rootNote(bool embedded);

    // For tests: the note in place of the map (empty while the map or spinner shows).
    QString note() const;
    bool loading() const;
    OrbitMapStack *stack() const { return m_stack; }
    QWidget *openButton() const { return m_open; }

private Q_SLOTS:
    // A new value to ask for (another word, translation or source order).
    void ask();
    void show();

private:
    std::optional<QString> m_strongId;
    bool m_embedded;
    Deps m_deps;
    std::shared_ptr<const LexemeOrbitValue> m_value;
    std::shared_ptr<const OrbitGraph> m_graph;
    std::weak_ptr<const LexemeOrbitValue> m_graphValue;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_note = nullptr;
    OrbitMapStack *m_stack = nullptr;
    QWidget *m_open = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
