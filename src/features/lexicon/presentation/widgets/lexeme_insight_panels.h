#pragma once

#include "features/lexicon/application/lexeme_insight_panel_model.h"
#include "models/detected_verse.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class LexemeInsightFaceSlot;
class LexemeInsightHeader;
class LexemeInsightParagraph;
class QLabel;
class QVBoxLayout;

// "What separates these words": per word its lemma and " — " in bold and its line, the
// divergence, and the key passage (tappable) when its reference names a verse and it has a
// note. Updated in place while the reply streams.
class LexemeCompareResultView : public QWidget
{
    Q_OBJECT

public:
    LexemeCompareResultView(const LexemeCompareInsight &insight, bool streaming, QWidget *parent = nullptr);

    void setInsight(const LexemeCompareInsight &insight, bool streaming);
    QStringList paragraphs() const;
    // The key passage's paragraph, or null.
    QWidget *keyPassage() const { return m_passage; }

private:
    LexemeInsightHeader *m_header = nullptr;
    QVBoxLayout *m_body = nullptr;
    QList<LexemeInsightParagraph *> m_words;
    QLabel *m_divergence = nullptr;
    QWidget *m_passage = nullptr;
    std::optional<DetectedVerse> m_passageVerse;
    QString m_passageNote;
};

// A chart's explanation under the host's heading: the headline in semibold, each point
// after a bold primary "·  ", and the caution in muted italics.
class LexemeChartResultView : public QWidget
{
    Q_OBJECT

public:
    LexemeChartResultView(const QString &header, const LexemeChartInsight &insight, bool streaming, QWidget *parent = nullptr);

    void setInsight(const LexemeChartInsight &insight, bool streaming);
    QStringList paragraphs() const;

private:
    LexemeInsightHeader *m_header = nullptr;
    QLabel *m_headline = nullptr;
    QVBoxLayout *m_points = nullptr;
    QList<LexemeInsightParagraph *> m_pointLabels;
    QLabel *m_caution = nullptr;
};

// The AI reading of what separates the compared words. Hosts key it by `compareKey` of the
// ids, so another set of words starts a fresh panel.
class LexemeCompareInsightPanel : public QWidget
{
    Q_OBJECT

public:
    explicit LexemeCompareInsightPanel(
        const QStringList &strongIds, LexemeInsightService service = LexemeInsightService(), QWidget *parent = nullptr);
    ~LexemeCompareInsightPanel() override;

    const LexemeInsightPanelModel<LexemeCompareInsight> &model() const { return *m_model; }
    void generate() { m_model->generate(); }
    LexemeCompareResultView *resultView() const { return m_result; }
    QWidget *content() const;

Q_SIGNALS:
    // After each change of what the panel shows (a preview included).
    void changed();

private:
    void refresh();

    std::unique_ptr<LexemeInsightPanelModel<LexemeCompareInsight>> m_model;
    std::unique_ptr<LexemeInsightFaceSlot> m_faces;
    LexemeCompareResultView *m_result = nullptr;
};

// The AI reading of why a chart looks as it does; the hosts set the kind, the texts and
// the key ("ci-canon-" + id, "ci-share-" + id, "ci-colloc-" + id, "root-family-insight-" +
// anchor).
class LexemeChartInsightPanel : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        // "canon_distribution", "author_share", "collocation" or "root_family".
        QString chartKind;
        // The Strong's id; for the root family the family's anchor id.
        QString strongId;
        std::function<QString()> digest;
        // How the request names its subject; the finder's line for the word when absent.
        std::optional<QString> identity;
        QString invitation;
        QString buttonLabel;
        QString header;
        QString loadingText;
    };

    explicit LexemeChartInsightPanel(
        Inputs inputs, LexemeChartInsightService service = LexemeChartInsightService(), QWidget *parent = nullptr);
    ~LexemeChartInsightPanel() override;

    // The panel of a chart kind with that kind's texts, named by the kind's key.
    static LexemeChartInsightPanel *forChart(
        const QString &kind, const QString &id, std::function<QString()> digest, std::optional<QString> identity = std::nullopt);

    const LexemeInsightPanelModel<LexemeChartInsight> &model() const { return *m_model; }
    void generate() { m_model->generate(); }
    LexemeChartResultView *resultView() const { return m_result; }
    QWidget *content() const;

Q_SIGNALS:
    // After each change of what the panel shows (a preview included).
    void changed();

private:
    void refresh();

    Inputs m_inputs;
    std::unique_ptr<LexemeInsightPanelModel<LexemeChartInsight>> m_model;
    std::unique_ptr<LexemeInsightFaceSlot> m_faces;
    LexemeChartResultView *m_result = nullptr;
};
