#pragma once

#include "features/lexicon/application/lexeme_insight_panel_model.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class LexemeInsightFaceSlot;
class LexemeInsightHeader;
class QLabel;
class QVBoxLayout;

// A word's history as a timeline: one node per era with its rail dot (gold beyond the
// tagged texts), name, text and, when shown, verse chips; then the summary in italics.
// `setInsight` updates the nodes in place, so a streaming reply does not rebuild them.
class LexemeHistoryTimeline : public QWidget
{
    Q_OBJECT

public:
    LexemeHistoryTimeline(const LexemeHistoryInsight &insight, bool hebrew, bool showRefs, QWidget *parent = nullptr);

    void setInsight(const LexemeHistoryInsight &insight, bool showRefs);
    int nodeCount() const { return int(m_nodes.size()); }
    // The chips of a node, by their labels.
    QStringList chipLabels(int node) const;
    QString summaryText() const;

private:
    class EraNode;

    bool m_hebrew;
    QVBoxLayout *m_column = nullptr;
    QList<EraNode *> m_nodes;
    QLabel *m_summary = nullptr;
};

// "WORD HISTORY" (busy while the reply streams) over the timeline, whose verse chips wait
// for the final reply.
class LexemeHistoryResultView : public QWidget
{
    Q_OBJECT

public:
    LexemeHistoryResultView(const LexemeHistoryInsight &insight, bool hebrew, bool streaming, QWidget *parent = nullptr);

    void setInsight(const LexemeHistoryInsight &insight, bool streaming);
    LexemeHistoryTimeline *timeline() const { return m_timeline; }
    LexemeInsightHeader *header() const { return m_header; }

private:
    LexemeInsightHeader *m_header = nullptr;
    LexemeHistoryTimeline *m_timeline = nullptr;
};

// The word-study sheet's row: "WORD HISTORY", the blurb or the error in red, and a spinner
// or a compact "Trace" ("Retry" after an error). Signed out, the error says where to sign
// in and there is no button.
class LexemeHistoryCompactRow : public QWidget
{
    Q_OBJECT

public:
    LexemeHistoryCompactRow(
        const std::optional<QString> &error, bool loading, bool needsSignIn, std::function<void()> onGenerate, QWidget *parent = nullptr);

    QString blurbText() const;
    QWidget *button() const { return m_button; }

private:
    QLabel *m_blurb = nullptr;
    QWidget *m_button = nullptr;
};

// A word's AI history, asked for only on the button: idle (the four eras as chips, the
// invitation and "Generate history"), loading, streaming, done (kept by the service and
// shown again at once), or failed with "Retry". The compact form is the word-study
// sheet's. Hosts key it by the word ("hist-" + id, "wsh-" + id).
class LexemeHistoryPanel : public QWidget
{
    Q_OBJECT

public:
    LexemeHistoryPanel(const QString &strongId, const QString &label, bool compact, std::function<QString()> digest,
        LexemeHistoryInsightService service = LexemeHistoryInsightService(), QWidget *parent = nullptr);
    ~LexemeHistoryPanel() override;

    const LexemeInsightPanelModel<LexemeHistoryInsight> &model() const { return *m_model; }
    void generate() { m_model->generate(); }
    // What the panel shows now, for tests.
    LexemeHistoryResultView *resultView() const { return m_result; }
    QWidget *content() const;

Q_SIGNALS:
    // After each change of what the panel shows (a preview included).
    void changed();

private:
    void refresh();

    QString m_label;
    bool m_compact;
    bool m_hebrew;
    std::unique_ptr<LexemeInsightPanelModel<LexemeHistoryInsight>> m_model;
    std::unique_ptr<LexemeInsightFaceSlot> m_faces;
    LexemeHistoryResultView *m_result = nullptr;
};
